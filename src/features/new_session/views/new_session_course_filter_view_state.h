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
// the display order and the mode do not change it. "Démarrer" is green while the last count is
// above 0, whatever runs; it takes a tap only while, besides, no request of the session
// controller runs, so a count on its way never fades it and a second tap never starts a second
// session.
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
    Q_PROPERTY(int questionsNumber READ questionsNumber NOTIFY questionsNumberChanged)
    // "Démarrer" is green while this holds, the same green faded otherwise.
    Q_PROPERTY(bool hasQuestions READ hasQuestions NOTIFY hasQuestionsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // "Démarrer" takes a tap while this holds.
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)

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
    // The last count is above 0.
    bool hasQuestions() const { return m_questionsNumber > 0; }
    // A request of the session controller runs (a count or a start).
    bool busy() const;
    // There are questions to start and no request runs.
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
    void questionsNumberChanged();
    void hasQuestionsChanged();
    void busyChanged();
    void canStartChanged();

private:
    void getSessionQuestionsNumberWrapperWithDelay();
    void getSessionQuestionsNumber();
    static void toastUnlessSignedOut(const Failure &failure);
    void filterChanged();
    // Tells the start button's bindings what changed since it was last told.
    void notifyStartButton();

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
    // What the start button was last told.
    bool m_notifiedHasQuestions = false;
    bool m_notifiedBusy = false;
    bool m_notifiedCanStart = false;
};
