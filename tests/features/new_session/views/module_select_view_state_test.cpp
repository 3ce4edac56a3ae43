#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/models/new_session_course_select_view_arguments.h"
#include "features/new_session/views/new_session_module_select_view_state.h"
#include "support/test_support.h"
#include "wizard_view_state_test.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

class ModuleSelectTest : public WizardViewStateTest
{
protected:
    // Step 1 as its screen opens it, with the module data loaded.
    std::unique_ptr<NewSessionModuleSelectViewState> openStep()
    {
        openRoute(QStringLiteral("newSessionModuleSelect"));
        auto state = std::make_unique<NewSessionModuleSelectViewState>();
        load(*state);
        return state;
    }

    void load(NewSessionModuleSelectViewState &state)
    {
        QSignalSpy started(&state, &NewSessionViewState::keyboardDismissed);
        state.getModule();
        EXPECT_EQ(started.count(), 0) << "the load waits for the next turn";
        ASSERT_TRUE(waitFor([&] { return started.count() > 0 && !controller().isBusy(); }));
    }

    QStringList shownNames() const
    {
        QStringList names;
        for (const ModuleModel &module : controller().filteredModules())
            names.append(module.name);
        return names;
    }

    static Fault moduleData(const char *json) { return Fault{.status = 200, .body = json}; }
};

}  // namespace

TEST_F(ModuleSelectTest, SearchNarrowsTheListAndRunsOncePerText)
{
    const auto state = openStep();
    EXPECT_EQ(state->content(), ContentState::Items);
    EXPECT_EQ(controller().filteredModules().size(), 6);

    QSignalSpy changes(&controller(), &NewSessionController::changed);
    state->search(QStringLiteral("RO"));
    const int searchChanges = changes.count();
    state->search(QStringLiteral("RO"));  // the same text submitted
    EXPECT_EQ(changes.count(), searchChanges) << "the same text searches once";
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Gastro-entérologie"), QStringLiteral("Néphrologie"),
                                         QStringLiteral("Neurologie")}));

    state->search(QStringLiteral("xyz"));
    EXPECT_EQ(state->content(), ContentState::Empty);
    EXPECT_TRUE(state->hasSearchText());
    state->search(QString());
    EXPECT_EQ(state->content(), ContentState::Items);
    EXPECT_EQ(controller().filteredModules().size(), 6);
}

TEST_F(ModuleSelectTest, AnotherVisitStartsWithAnEmptySearchAndEveryModule)
{
    {
        const auto state = openStep();
        state->search(QStringLiteral("cardio"));
        navigation().pop();
    }
    const auto state = openStep();
    EXPECT_EQ(state->lastSearchText(), QString());
    EXPECT_EQ(controller().filteredModules().size(), 6);
}

TEST_F(ModuleSelectTest, ATappedModuleOpensItsCoursesWithEverySourceAndYear)
{
    const auto state = openStep();
    state->search(QStringLiteral("pneumo"));
    QSignalSpy dismissed(state.get(), &NewSessionViewState::keyboardDismissed);
    state->openModule(0);

    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(navigation().currentRouteName(), QStringLiteral("newSessionCourseSelect"));
    const auto arguments = NewSessionCourseSelectViewArguments::fromVariantMap(navigation().currentRouteArguments());
    QList<qint64> courseIds;
    for (const CourseModel &course : arguments.courses)
        courseIds.append(course.id);
    EXPECT_EQ(courseIds, (QList<qint64>{201, 202, 203}));
    EXPECT_EQ(arguments.courses.first().name, QStringLiteral("Asthme"));
    EXPECT_EQ(arguments.sources, controller().sources());
    EXPECT_EQ(arguments.years, (QList<qint64>{2019, 2020, 2021, 2022, 2023, 2024}));
}

TEST_F(ModuleSelectTest, WhatTheListAreaShowsForEachKindOfModuleData)
{
    struct Case
    {
        const char *name;
        Fault fault;
        ContentState content;
        QString errorMessage;
        bool searchEnabled;
    };
    const Case cases[] = {
        {"no module", moduleData(R"({"modules":[],"sources":[],"years":[]})"), ContentState::Empty, {}, true},
        {"module without course",
         moduleData(R"({"modules":[{"id":9,"name":"Anatomie","courses":[]}],"sources":[],"years":[]})"),
         ContentState::Items,
         {},
         true},
        {"server error", Fault::errorKey(500, "internal_error"), ContentState::Error,
         QStringLiteral("Une erreur est survenue"), false},
        {"lost connection", Fault{.dropConnection = true}, ContentState::Error,
         QStringLiteral("Veuillez vérifier votre connexion internet"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storage().values.clear();  // the next load asks the server
        backend().setFault("GET", "/data", c.fault);
        const auto state = openStep();
        EXPECT_EQ(state->content(), c.content);
        EXPECT_FALSE(state->hasSearchText());
        EXPECT_EQ(state->errorMessage(), c.errorMessage);
        EXPECT_EQ(state->searchEnabled(), c.searchEnabled);
        backend().clearFaults();
        navigation().pop();
    }
}

TEST_F(ModuleSelectTest, APullAfterAFailureLoadsAgainWithAnEmptySearch)
{
    const auto state = openStep();
    state->search(QStringLiteral("zz"));
    storage().values.clear();
    backend().setFault("GET", "/data", Fault{.status = 500, .times = 1});
    load(*state);
    EXPECT_EQ(state->content(), ContentState::Error);
    EXPECT_EQ(state->lastSearchText(), QString());

    load(*state);
    EXPECT_FALSE(state->isError());
    EXPECT_EQ(state->content(), ContentState::Items);
}

TEST_F(ModuleSelectTest, AFailureEndingAfterTheStepClosedChangesNothing)
{
    // The failure is held until the faults are cleared.
    backend().setFault("GET", "/data", Fault{.status = 500, .delay = 1h});
    openRoute(QStringLiteral("newSessionModuleSelect"));
    NewSessionModuleSelectViewState state;
    state.getModule();
    ASSERT_TRUE(waitFor([&] { return controller().isBusy(); }));
    navigation().pop();  // its page still plays its exit transition
    backend().clearFaults();
    ASSERT_TRUE(waitFor([&] { return !controller().isBusy(); }));
    ASSERT_TRUE(testsupport::waitForAnswers());
    EXPECT_FALSE(state.isError());
}
