#include "features/new_session/models/new_session_course_filter_view_arguments.h"
#include "features/new_session/models/new_session_course_select_view_arguments.h"
#include "features/new_session/views/new_session_course_select_view_state.h"
#include "wizard_view_state_test.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Ten courses with ids 1 to 10; two of them hold "anat".
const QStringList courseNames = {
    QStringLiteral("anatomie"),      QStringLiteral("Biochimie"),   QStringLiteral("Cytologie"),
    QStringLiteral("Embryologie"),   QStringLiteral("Génétique"),   QStringLiteral("Histologie"),
    QStringLiteral("Immunologie"),   QStringLiteral("Physiologie"), QStringLiteral("Neuroanatomie"),
    QStringLiteral("Microbiologie"),
};

NewSessionCourseSelectViewArguments tenCourses()
{
    NewSessionCourseSelectViewArguments arguments;
    for (int i = 0; i < courseNames.size(); ++i)
        arguments.courses.append({i + 1, 7, courseNames[i]});
    arguments.sources = {{1, QStringLiteral("Faculté d'Alger")}, {2, QStringLiteral("Faculté d'Oran")}};
    arguments.years = {2023, 2024};
    return arguments;
}

class CourseSelectTest : public WizardViewStateTest
{
protected:
    std::unique_ptr<NewSessionCourseSelectViewState> openStep(
        const NewSessionCourseSelectViewArguments &arguments = tenCourses())
    {
        openRoute(QStringLiteral("newSessionCourseSelect"), arguments.toVariantMap());
        auto state = std::make_unique<NewSessionCourseSelectViewState>();
        // As the screen hands them over: through QML's JavaScript values.
        state->setArguments(navigation().currentRouteArguments());
        return state;
    }

    static QList<qint64> shownIds(const NewSessionCourseSelectViewState &state)
    {
        QList<qint64> ids;
        const CheckableListModel *model = state.shownCourses();
        for (const CheckableRow &row : model->records())
            ids.append(row.value);
        return ids;
    }

    static QList<qint64> tickedIds(const NewSessionCourseSelectViewState &state)
    {
        QList<qint64> ids;
        const CheckableListModel *model = state.shownCourses();
        for (const CheckableRow &row : model->records()) {
            if (row.checked)
                ids.append(row.value);
        }
        return ids;
    }
};

}  // namespace

TEST_F(CourseSelectTest, SelectionKeepsItsOrderAcrossSearchesAndReachesStepThree)
{
    const auto state = openStep();
    EXPECT_EQ(shownIds(*state), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    state->toggleCourse(7);
    state->setCourseSelected(3, true);
    state->search(QStringLiteral("ANAT"));
    EXPECT_EQ(shownIds(*state), (QList<qint64>{1, 9}));
    state->toggleCourse(9);
    state->search(QStringLiteral("bio"));
    state->setCourseSelected(10, true);
    state->toggleCourse(10);  // deselected again
    state->setCourseSelected(5, true);
    state->clearSearch();
    EXPECT_EQ(state->lastSearchText(), QString());
    EXPECT_EQ(shownIds(*state).size(), 10);
    EXPECT_EQ(tickedIds(*state), (QList<qint64>{3, 5, 7, 9}));
    EXPECT_EQ(state->selectedCount(), 4);

    state->next();
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("newSessionCourseFilter"));
    const auto arguments = NewSessionCourseFilterViewArguments::fromVariantMap(navigation().currentRouteArguments());
    EXPECT_EQ(arguments.courseIds, (QList<qint64>{7, 3, 9, 5}));
    EXPECT_EQ(arguments.sources, tenCourses().sources);
    EXPECT_EQ(arguments.years, tenCourses().years);
}

TEST_F(CourseSelectTest, SelectAllTakesEveryCourseOfTheModuleInItsOrderWhateverTheSearch)
{
    const auto state = openStep();
    state->toggleCourse(4);
    state->search(QStringLiteral("anat"));
    QSignalSpy dismissed(state.get(), &NewSessionViewState::keyboardDismissed);
    state->selectAllBoxChanged(true);
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(state->lastSearchText(), QString());
    EXPECT_EQ(shownIds(*state).size(), 10);
    EXPECT_EQ(state->selectedCount(), 10);
    EXPECT_TRUE(state->allSelected());
    EXPECT_EQ(state->selectedCourseIds(), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    state->selectAllLabelTapped();
    EXPECT_EQ(state->selectedCount(), 0);
    state->toggleCourse(2);
    state->selectAllLabelTapped();  // not every course was selected
    EXPECT_EQ(state->selectedCount(), 10);
    state->selectAllBoxChanged(false);
    EXPECT_EQ(state->selectedCount(), 0);
}

TEST_F(CourseSelectTest, ASearchWithoutMatchThenItsClearingKeepTheSelection)
{
    const auto state = openStep();
    state->toggleCourse(2);
    state->search(QStringLiteral("zzz"));
    EXPECT_EQ(state->content(), ContentState::Empty);
    EXPECT_TRUE(state->hasSearchText());
    EXPECT_TRUE(state->searchEnabled());
    state->clearSearch();
    EXPECT_EQ(state->content(), ContentState::Items);
    EXPECT_EQ(state->selectedCourseIds(), (QList<qint64>{2}));
}

TEST_F(CourseSelectTest, PullingDownEmptiesTheSearchAndTheSelection)
{
    const auto state = openStep();
    state->toggleCourse(2);
    state->search(QStringLiteral("gie"));
    state->resetStep();
    EXPECT_EQ(state->lastSearchText(), QString());
    EXPECT_EQ(state->selectedCount(), 0);
    EXPECT_EQ(shownIds(*state).size(), 10);
}

TEST_F(CourseSelectTest, NextWithoutCourseShowsAToastAndStays)
{
    const auto state = openStep();
    state->next();
    EXPECT_EQ(toast(), QStringLiteral("Aucun cours sélectionné"));
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("newSessionCourseSelect"));
}

TEST_F(CourseSelectTest, AModuleWithoutCourseShowsNothingToList)
{
    NewSessionCourseSelectViewArguments empty = tenCourses();
    empty.courses.clear();
    const auto state = openStep(empty);
    EXPECT_EQ(state->content(), ContentState::Empty);
    EXPECT_FALSE(state->hasSearchText());
    EXPECT_FALSE(state->searchEnabled());
    state->home();
    EXPECT_EQ(navigation().routeNames(), QStringList{QStringLiteral("home")});
}
