#pragma once

#include "core/models/failure.h"
#include "core/models/record_list_model.h"
#include "core/utils/debounce_time.h"
#include "features/new_session/enums/additional_filter_values.h"
#include "features/new_session/enums/order_of_appearance_values.h"
#include "features/new_session/enums/session_mode_values.h"
#include "features/new_session/enums/visited_additional_filter_values.h"
#include "features/new_session/models/new_session_course_filter_view_arguments.h"
#include "features/new_session/engine/models/session_filter.h"
#include "features/new_session/views/checkable_list_model.h"
#include "features/new_session/views/new_session_view_state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

// Wizard step 3: the filters of the session, the live count of the questions that match them
// and the start of the session.
//
// The count is asked once when the step opens, then a second after the last of a burst of
// changes that can alter it (years, sources, exam types, clinical cases, consultation filter);
// the display order and the mode do not change it. "Démarrer" is enabled only while the last
// count is above 0 and no request of the session controller runs, so a second tap never
// starts a second session.
//
// The radio groups are offered to the screen as lists of {value, label}; the values are the
// enumerations' values as integers.
// One choice of a radio group: an enumerator's value and its French label.
struct FilterOption
{
    Q_GADGET
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    int value = 0;
    QString label;
};

class NewSessionCourseFilterViewState : public NewSessionViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments WRITE setArguments READ arguments)
    Q_PROPERTY(ListModelBase *years READ yearsModel CONSTANT)
    Q_PROPERTY(ListModelBase *sources READ sourcesModel CONSTANT)
    Q_PROPERTY(bool yearExam READ yearExam NOTIFY changed)
    Q_PROPERTY(bool catchingUp READ catchingUp NOTIFY changed)
    Q_PROPERTY(bool addCasCliniques READ addCasCliniques NOTIFY changed)
    Q_PROPERTY(int selectedAdditionalFilter READ selectedAdditionalFilter NOTIFY changed)
    Q_PROPERTY(int selectedVisitedAditionalFilter READ selectedVisitedAditionalFilter NOTIFY changed)
    Q_PROPERTY(int selectedOrderOfAppearance READ selectedOrderOfAppearance NOTIFY changed)
    Q_PROPERTY(int selectedSessionMode READ selectedSessionMode NOTIFY changed)
    Q_PROPERTY(bool showVisitedSubFilter READ showVisitedSubFilter NOTIFY changed)
    // Radio choices: roles value and label.
    Q_PROPERTY(ListModelBase *additionalFilterOptions MEMBER m_additionalFilterOptions CONSTANT)
    Q_PROPERTY(ListModelBase *visitedAdditionalFilterOptions MEMBER m_visitedAdditionalFilterOptions CONSTANT)
    Q_PROPERTY(ListModelBase *orderOfAppearanceOptions MEMBER m_orderOfAppearanceOptions CONSTANT)
    Q_PROPERTY(ListModelBase *sessionModeOptions MEMBER m_sessionModeOptions CONSTANT)
    Q_PROPERTY(int questionsNumber READ questionsNumber NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)

public:
    static constexpr int countDelayMs = 1000;

    explicit NewSessionCourseFilterViewState(QObject *parent = nullptr);

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    // Sets up the step: every year and source ticked, the three flags set, "Toutes",
    // "Plus récent" and "Classique".
    void setArguments(const QVariantMap &arguments);

    CheckableListModel *yearsModel() const { return m_yearsModel; }
    CheckableListModel *sourcesModel() const { return m_sourcesModel; }
    const QList<qint64> &selectedYears() const { return m_selectedYears; }
    const QList<qint64> &selectedSourceIds() const { return m_selectedSourceIds; }
    bool yearExam() const { return m_yearExam; }
    bool catchingUp() const { return m_catchingUp; }
    bool addCasCliniques() const { return m_addCasCliniques; }
    int selectedAdditionalFilter() const { return int(m_selectedAdditionalFilter); }
    int selectedVisitedAditionalFilter() const { return int(m_selectedVisitedAditionalFilter); }
    int selectedOrderOfAppearance() const { return int(m_selectedOrderOfAppearance); }
    int selectedSessionMode() const { return int(m_selectedSessionMode); }
    bool showVisitedSubFilter() const { return m_showVisitedSubFilter; }
    // The last count received.
    int questionsNumber() const { return m_questionsNumber; }
    bool busy() const;
    bool canStart() const;

    // The session filter of the step's state as it is now.
    SessionFilter sessionFilter() const;

    // The count of the opening, on the next turn of the event loop, without delay.
    Q_INVOKABLE void getSessionQuestionsNumberWrapper();

    // A year's or a source's box ticked or unticked (a tap on its label passes the opposite
    // of its state): a ticked value goes to the end of its list.
    Q_INVOKABLE void setYearSelected(qint64 year, bool selected);
    Q_INVOKABLE void setSourceSelected(qint64 sourceId, bool selected);
    Q_INVOKABLE void setYearExam(bool value);
    Q_INVOKABLE void setCatchingUp(bool value);
    Q_INVOKABLE void setAddCasCliniques(bool value);
    // Radio choices, by the enumeration's value. The consultation filter and its sub-filter
    // ask for a new count even when the choice stays the same (a tap on the label).
    Q_INVOKABLE void selectAdditionalFilter(int value);
    Q_INVOKABLE void selectVisitedAditionalFilter(int value);
    Q_INVOKABLE void selectOrderOfAppearance(int value);
    Q_INVOKABLE void selectSessionMode(int value);

    // "Démarrer": refuses empty years, then empty sources, with a toast; otherwise starts the
    // session and opens the player in place of the whole wizard.
    Q_INVOKABLE void onPressAction();
    // "Précedent": back to step 2, as it was left.
    Q_INVOKABLE void previous();
    // The header's home button: back to the hub.
    Q_INVOKABLE void home();

signals:
    // A new count arrived (the screen pulses it).
    void countReceived();

private:
    void getSessionQuestionsNumberWrapperWithDelay();
    void getSessionQuestionsNumber();
    static void toastUnlessSignedOut(const Failure &failure);
    void filterChanged();

    NewSessionCourseFilterViewArguments m_arguments;
    DebounceTime m_debouncer{countDelayMs};
    AdditionalFilterValues m_selectedAdditionalFilter = AdditionalFilterValues::all;
    VisitedAdditionalFilterValues m_selectedVisitedAditionalFilter = VisitedAdditionalFilterValues::all;
    OrderOfAppearanceValues m_selectedOrderOfAppearance = OrderOfAppearanceValues::recent;
    SessionModeValues m_selectedSessionMode = SessionModeValues::classic;
    bool m_showVisitedSubFilter = false;
    CheckableListModel *const m_yearsModel;
    CheckableListModel *const m_sourcesModel;
    ListModelBase *const m_additionalFilterOptions;
    ListModelBase *const m_visitedAdditionalFilterOptions;
    ListModelBase *const m_orderOfAppearanceOptions;
    ListModelBase *const m_sessionModeOptions;
    QList<qint64> m_selectedYears;
    QList<qint64> m_selectedSourceIds;
    bool m_yearExam = true;
    bool m_catchingUp = true;
    bool m_addCasCliniques = true;
    int m_questionsNumber = 0;
};
