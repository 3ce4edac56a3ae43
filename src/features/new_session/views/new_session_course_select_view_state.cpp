#include "features/new_session/views/new_session_course_select_view_state.h"

#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/models/new_session_course_filter_view_arguments.h"

NewSessionCourseSelectViewState::NewSessionCourseSelectViewState(QObject *parent)
    : NewSessionViewState(parent), m_shownCourses(new CheckableListModel(this))
{
}

void NewSessionCourseSelectViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = NewSessionCourseSelectViewArguments::fromVariantMap(arguments);
    m_selectedCourseIds.clear();
    m_lastSearchText.clear();
    showCourses(QString());
    selectionChanged();
}

bool NewSessionCourseSelectViewState::allSelected() const
{
    return m_selectedCourseIds.size() == m_arguments.courses.size();
}

ContentState NewSessionCourseSelectViewState::content() const
{
    return contentStateOf(false, false, m_shownCourses->count() == 0);
}

void NewSessionCourseSelectViewState::search(const QString &text)
{
    if (text == m_lastSearchText)
        return;
    m_lastSearchText = text;
    showCourses(text);
    emit changed();
}

void NewSessionCourseSelectViewState::clearSearch()
{
    m_lastSearchText.clear();
    showCourses(QString());
    emit changed();
}

void NewSessionCourseSelectViewState::toggleCourse(qint64 courseId)
{
    setCourseSelected(courseId, !m_selectedCourseIds.contains(courseId));
}

void NewSessionCourseSelectViewState::setCourseSelected(qint64 courseId, bool selected)
{
    emit keyboardDismissed();
    m_selectedCourseIds.removeAll(courseId);
    if (selected)
        m_selectedCourseIds.append(courseId);
    selectionChanged();
}

void NewSessionCourseSelectViewState::selectAllBoxChanged(bool ticked)
{
    selectAll(ticked);
}

void NewSessionCourseSelectViewState::selectAllLabelTapped()
{
    selectAll(!allSelected());
}

void NewSessionCourseSelectViewState::resetStep()
{
    selectAll(false);
}

void NewSessionCourseSelectViewState::selectAll(bool everyCourse)
{
    emit keyboardDismissed();
    m_lastSearchText.clear();
    m_selectedCourseIds.clear();
    showCourses(QString());
    if (everyCourse) {
        for (const CourseModel &course : std::as_const(m_arguments.courses))
            m_selectedCourseIds.append(course.id);
    }
    selectionChanged();
}

void NewSessionCourseSelectViewState::next()
{
    if (m_selectedCourseIds.isEmpty()) {
        showToast(QStringLiteral("Aucun cours sélectionné"));
        return;
    }
    const NewSessionCourseFilterViewArguments arguments{m_selectedCourseIds, m_arguments.sources, m_arguments.years};
    m_navigation->pushNamed(QStringLiteral("newSessionCourseFilter"), arguments.toVariantMap());
}

void NewSessionCourseSelectViewState::previous()
{
    m_navigation->pop();
}

void NewSessionCourseSelectViewState::home()
{
    m_navigation->popUntilFirst();
}

// Lists, in the module's order, the courses whose name holds the text, ignoring case.
void NewSessionCourseSelectViewState::showCourses(const QString &searchText)
{
    QList<CheckableListModel::Row> rows;
    for (const CourseModel &course : std::as_const(m_arguments.courses)) {
        if (course.name.contains(searchText, Qt::CaseInsensitive))
            rows.append({course.id, course.name});
    }
    m_shownCourses->setRows(std::move(rows));
    m_shownCourses->setChecked(m_selectedCourseIds);
}

void NewSessionCourseSelectViewState::selectionChanged()
{
    m_shownCourses->setChecked(m_selectedCourseIds);
    emit changed();
}
