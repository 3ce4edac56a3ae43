#pragma once

#include "core/enums/content_state.h"
#include "features/new_session/models/new_session_course_select_view_arguments.h"
#include "features/new_session/views/checkable_list_model.h"
#include "features/new_session/views/new_session_view_state.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Wizard step 2: the chosen module's courses, narrowed by a search, ticked one by one or all at
// once, and the way on to the filters with the ids in the order of their selection. It works
// on its route arguments only.
class NewSessionCourseSelectViewState : public NewSessionViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments WRITE setArguments READ arguments)
    Q_PROPERTY(ListModelBase *shownCourses READ shownCourses CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    Q_PROPERTY(QString lastSearchText READ lastSearchText NOTIFY changed)
    Q_PROPERTY(ContentStateNs::ContentState content READ content NOTIFY changed)
    Q_PROPERTY(bool hasSearchText READ hasSearchText NOTIFY changed)
    Q_PROPERTY(bool searchEnabled READ searchEnabled NOTIFY changed)

public:
    explicit NewSessionCourseSelectViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    void setArguments(const QVariantMap &arguments);

    CheckableListModel *shownCourses() const { return m_shownCourses; }
    const QList<qint64> &selectedCourseIds() const { return m_selectedCourseIds; }
    int selectedCount() const { return int(m_selectedCourseIds.size()); }
    // Every course of the module is selected (the select-all box is ticked).
    bool allSelected() const;
    // The search text last applied to the list; also the search field's text.
    const QString &lastSearchText() const { return m_lastSearchText; }
    // Items or Empty: "Aucun résultat trouvé" while a search is applied (`hasSearchText`),
    // else the module has no course.
    ContentState content() const;
    bool hasSearchText() const { return !m_lastSearchText.isEmpty(); }
    // The field takes no input when the module has no course to search.
    bool searchEnabled() const { return content() == ContentState::Items || hasSearchText(); }

    // The field's text changed or was submitted.
    Q_INVOKABLE void search(const QString &text);
    // The field's clear button.
    Q_INVOKABLE void clearSearch();
    // A tap on a course's row: selects it, or deselects it when it is selected.
    Q_INVOKABLE void toggleCourse(qint64 courseId);
    // A tap on a course's checkbox.
    Q_INVOKABLE void setCourseSelected(qint64 courseId, bool selected);
    // The select-all box, with its new state, and its label: the search is emptied, then every
    // course of the module is selected, or none.
    Q_INVOKABLE void selectAllBoxChanged(bool ticked);
    Q_INVOKABLE void selectAllLabelTapped();
    // Pulling the list down: empty search, empty selection, every course listed.
    Q_INVOKABLE void resetStep();
    // "Suivant": the filters of the selected courses; a toast when none is selected.
    Q_INVOKABLE void next();
    // "Précedent": back to step 1.
    Q_INVOKABLE void previous();
    // The header's home button: back to the hub.
    Q_INVOKABLE void home();

private:
    void selectAll(bool everyCourse);
    void showCourses(const QString &searchText);
    void selectionChanged();

    NewSessionCourseSelectViewArguments m_arguments;
    CheckableListModel *const m_shownCourses;
    QList<qint64> m_selectedCourseIds;
    QString m_lastSearchText;
};
