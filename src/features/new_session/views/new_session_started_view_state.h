#pragma once

#include "core/models/question_model.h"
#include "core/platform/app_lifecycle.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "features/new_session/models/new_session_started_view_arguments.h"
#include "features/new_session/models/session_statistics_model.h"
#include "features/new_session/views/new_session_view_state.h"
#include "features/new_session/views/questions_drawer_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>

class ClockTimer;
class WindowManager;

// The session player (route "newSessionStarted"): the page shown, the question clock, the
// 30-second sign-in check, what each page stores when it is left, the validation of a
// "Classique" session and the reveal of a "Revision" one, the keyboard, the end of the
// session, the quit sheet, the resume save, the application's life cycle and the guard on
// the window's close button. All session data live in NewSessionController; the screen only
// lays out what this state offers.
//
// One clock at a time: starting the question clock or the sign-in check first cancels the
// running one. Disposal (the route left, by whatever road) cancels both and lets go of the
// window's close button.
class NewSessionStartedViewState : public NewSessionViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool showPages READ showPages NOTIFY changed)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY changed)
    Q_PROPERTY(QString module READ module NOTIFY changed)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY changed)
    Q_PROPERTY(QString clockMinutes READ clockMinutes NOTIFY changed)
    Q_PROPERTY(QString clockSeconds READ clockSeconds NOTIFY changed)
    Q_PROPERTY(bool isClockWarning READ isClockWarning NOTIFY changed)
    Q_PROPERTY(bool isClockRunning READ isClockRunning NOTIFY changed)
    Q_PROPERTY(bool isClassic READ isClassic NOTIFY changed)
    Q_PROPERTY(QString typeBadge READ typeBadge NOTIFY changed)
    Q_PROPERTY(bool showTypeBadge READ showTypeBadge NOTIFY changed)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)
    Q_PROPERTY(QString mainAction READ mainAction NOTIFY changed)
    Q_PROPERTY(bool mainActionEnabled READ mainActionEnabled NOTIFY changed)
    Q_PROPERTY(bool isLastQuestionAnswered READ isLastQuestionAnswered NOTIFY changed)
    Q_PROPERTY(bool isTerminating READ isTerminating NOTIFY changed)
    Q_PROPERTY(bool isCloseDialogShown READ isCloseDialogShown NOTIFY changed)
    Q_PROPERTY(QuestionsDrawerModel *drawerRows READ drawerRows CONSTANT)

public:
    static constexpr int clockLimitSeconds = 3600;
    static constexpr std::chrono::seconds authenticationCheckInterval{30};

    explicit NewSessionStartedViewState(QObject *parent = nullptr);
    ~NewSessionStartedViewState() override;

    QVariantMap arguments() const { return m_arguments.toVariantMap(); }
    // The route's arguments: the page to open and the last-question flag.
    void setArguments(const QVariantMap &arguments);

    // Creation, once the screen is built: registers for the life cycle and the window's close
    // button, then loads the questions after the first frame.
    Q_INVOKABLE void initState();
    // Disposal: runs once, when the route leaves (or the state goes), whatever the road.
    Q_INVOKABLE void dispose();

    int currentPage() const { return m_currentPage; }
    int questionCount() const;
    bool isLoading() const;
    bool hasError() const { return m_hasError; }
    const QString &errorMessage() const { return m_errorMessage; }
    bool showPages() const;
    bool showEmpty() const;
    QString module() const;
    int elapsed() const { return m_elapsed; }
    QString clockMinutes() const { return twoDigits(m_elapsed / 60); }
    QString clockSeconds() const { return twoDigits(m_elapsed % 60); }
    bool isClockWarning() const;
    bool isClockRunning() const;
    bool isAuthenticationCheckRunning() const;
    bool isClassic() const;
    QString typeBadge() const;
    bool showTypeBadge() const;
    bool canGoPrevious() const;
    bool canGoNext() const;
    // The bottom bar's main button: "Valider", "Réponse non définie", "Terminer", "Afficher",
    // "Suivant", or "" on a clinical-case text page of a "Classique" session.
    QString mainAction() const;
    bool mainActionEnabled() const;
    bool isLastQuestionAnswered() const { return m_isLastQuestionAnswered; }
    bool isTerminating() const { return m_isTerminating; }
    bool isCloseDialogShown() const { return m_isCloseDialogShown; }
    QuestionsDrawerModel *drawerRows() const { return m_drawerRows; }

    static QString twoDigits(int n);
    // The type label of a back-end type: "QCS", "QCM", "TextCasClinique" or "N/A".
    static QString questionType(const QString &type);

    // --- Operations ---
    Q_INVOKABLE void getSessionQuestions();
    // The page view settled on another page (whatever moved it).
    Q_INVOKABLE void onPageChanged(int newPage);
    // A key without modifiers (repeats included): true when the player used it.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // A drawer row: the page at once, without animation.
    Q_INVOKABLE void jumpToPage(int page);
    // The bottom bar's main button.
    Q_INVOKABLE void runMainAction();
    Q_INVOKABLE void quitSession();
    // "Confirmer" of the quit sheet: nothing once the sheet has gone.
    Q_INVOKABLE void confirmQuit();
    // The close dialog has gone, however it went.
    Q_INVOKABLE void closeDialogGone();
    // "Fermer" of the close dialog: saves, then closes the window; nothing once it has gone.
    Q_INVOKABLE void confirmClose();
    // The clock hooks of the session cards (their report, notes and favourite-lists sheets).
    Q_INVOKABLE void pauseTimer();
    Q_INVOKABLE void resumeTimer();

    // The page storage of the route: the card snapshots by page index, for the route's life.
    std::optional<PageStorageData> pageStorage(int page) const;
    void writePageStorage(int page, const PageStorageData &data);
    // The favourite lists that hold a question, for the whole session: the question's own
    // lists until a sheet changes them. A change answered after its sheet closed lands too, as
    // long as the card of its page still lives (its card tells the player).
    QList<ListesFavoris> listesFavoris(qint64 questionId) const;
    void setListesFavoris(qint64 questionId, const QList<ListesFavoris> &lists);

    // Stores the clock into the current interaction and saves the resume data; the first step
    // runs before the call returns. Awaiting it waits for the save to be on disk.
    QCoro::Task<void> saveResumeSessionData();

    static inline const QString quitSheetUrl = QStringLiteral("qrc:/Kavro/Features/NewSession/widgets/QuitSessionSheet.qml");
    static inline const QString closeDialogUrl = QStringLiteral("qrc:/Kavro/Features/NewSession/widgets/CloseAppDialog.qml");

signals:
    // The page view moves to `page`, animated (400 ms) or at once; the view then reports the
    // page change through onPageChanged.
    void pageRequested(int page, bool animated);

private:
    const QuestionModel *question(int page) const;
    bool isShown() const;
    bool isTextPage(const QuestionModel &q) const;
    static QString effectiveKey(const QuestionModel &q);
    static QString effectiveTypeLabel(const QuestionModel &q);
    bool isRevealed(const QuestionModel &q) const;
    bool isLastPage() const;
    bool isEndDue() const;
    bool currentIsRevealed() const;

    void load();
    void onQuestionsLoaded();
    void startTimer();
    void cancelTimer();
    void onQuestionTick();
    void checkAuthenticationTimerSetup();
    void cancelAuthenticationTimer();
    void checkAuthenticationTick();
    void updateTimer();
    void handleClassique();
    void handleRevision();
    void validate();
    void reveal();
    void terminateSession(bool isRevision);
    void terminate(bool isRevision);
    QCoro::Task<SessionStatisticsModel> submitAndTerminate(bool isRevision);
    QCoro::Task<void> closeWindow();
    void onLifecycle(AppLifecycleState state);
    void onCloseRequested();
    void initWindowManager();
    void releaseCloseButton();
    void refresh();

    NewSessionStartedViewArguments m_arguments;
    QuestionsDrawerModel *const m_drawerRows;
    QPointer<WindowManager> m_windowManager;
    int m_currentPage = 0;
    bool m_hasError = false;
    QString m_errorMessage;
    ClockTimer *m_questionTimer = nullptr;
    ClockTimer *m_authenticationTimer = nullptr;
    int m_elapsed = 0;
    bool m_isLastQuestionAnswered = false;
    bool m_isTerminating = false;
    bool m_isCloseDialogShown = false;
    int m_quitSheetId = 0;
    int m_closeDialogId = 0;
    bool m_isLoadRunning = false;
    // Until this screen's first load has ended, the session controller may still hold the
    // last session's questions: the screen shows its spinner, never those pages.
    bool m_hasLoaded = false;
    bool m_isInitialised = false;
    bool m_isDisposed = false;
    QHash<qint64, QList<ListesFavoris>> m_listesFavoris;
};
