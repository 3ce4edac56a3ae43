/*
 * Runs the session player screen. It loads the session's questions through NewSessionController,
 * tracks the current page, and drives the question clock, window guard and exit helper built in
 * the constructor. setArguments supplies the session id, resume flag and start page that loading
 * and the timers read. Every state change ends in refresh, which rebuilds a Shown snapshot and
 * emits only the signal groups that differ. Page moves are serialized: one animated request is in
 * flight and at most one more waits for pageSettled. dispose stops every timer and runs only once.
 */
#include "features/new_session/views/new_session_started_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/views/session_question.h"

#include <QTimer>

using namespace Qt::StringLiterals;

NewSessionStartedViewState::NewSessionStartedViewState(QObject *parent)
    : NewSessionViewState(parent), m_drawerRows(new QuestionsDrawerModel(m_controller, this)),
      m_clock(new QuestionClock(
          m_controller, [this] { return isShown(); }, this)),
      m_windowGuard(new SessionWindowGuard(
          m_controller, m_clock, [this] { return resumePoint(); }, [this] { return isShown(); }, this)),
      m_exit(new SessionExit(this, m_controller, m_windowGuard, [this] { return isShown(); })),
      m_pageTiming(PageChangeTiming::recordsOf(m_controller), *m_clock)
{
    connect(m_controller, &NewSessionController::changed, this, &NewSessionStartedViewState::refresh);
    connect(m_exit, &SessionExit::isTerminatingChanged, this, &NewSessionStartedViewState::refresh);
    // The application came back: the clock of an open question and a new sign-in check.
    connect(m_windowGuard, &SessionWindowGuard::resumed, this, [this] {
        // On return, the clock restarts only on a shown, loaded, unrevealed page; updateTimer
        // checks this.
        updateTimer();
        m_clock->checkAuthenticationTimerSetup();
    });
    // Leaving the route disposes the player at once, even while its page plays its exit
    // transition: no clock runs and the close button is let go on every road out.
    connect(m_navigation, &NavigationService::routesChanged, this, [this] {
        // Before initState, route changes never dispose the player.
        if (m_isInitialised && !isOpen())
            dispose();
    });
}

NewSessionStartedViewState::~NewSessionStartedViewState()
{
    // dispose is idempotent, so a player already disposed on leaving the route does nothing more
    // here.
    dispose();
}

void NewSessionStartedViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = NewSessionStartedViewArguments::fromVariantMap(arguments);
    // A negative stored page opens the first page; for example, -1 becomes 0.
    m_currentPage = std::max(0, m_arguments.lastPage);
    m_isLastQuestionAnswered = m_arguments.isLastQuestionAnswered;
    refresh();
}

void NewSessionStartedViewState::initState()
{
    // Runs at most once, and never after dispose, so the load and the window guard start only
    // once.
    if (m_isInitialised || m_isDisposed)
        return;
    m_isInitialised = true;
    m_windowGuard->start();
    getSessionQuestions();
}

void NewSessionStartedViewState::dispose()
{
    if (m_isDisposed)
        return;
    m_isDisposed = true;
    m_windowGuard->dispose();
    m_clock->cancelTimer();
    m_clock->cancelAuthenticationTimer();
}

// --- What the screen shows ---

const QuestionModel *NewSessionStartedViewState::question(int page) const
{
    const QList<QuestionModel> &questions = m_controller->questions();
    return page >= 0 && page < questions.size() ? &questions.at(page) : nullptr;
}

bool NewSessionStartedViewState::isShown() const
{
    return !m_isDisposed && isOpen();
}

bool NewSessionStartedViewState::isRevealed(const QuestionModel &q) const
{
    return m_controller->interaction(q.id()).showAnswers;
}

bool NewSessionStartedViewState::currentIsRevealed() const
{
    const QuestionModel *q = question(m_currentPage);
    return q && isRevealed(*q);
}

bool NewSessionStartedViewState::isLastPage() const
{
    // With 5 questions only page 4 is last; with no questions, page 0 gives 1 == 0 and is not
    // last.
    return m_currentPage + 1 == questionCount();
}

bool NewSessionStartedViewState::isEndDue() const
{
    const QuestionModel *q = question(m_currentPage);
    // The end is due on the last page once it was answered, or at once when it has no key, since
    // there is nothing to validate.
    return q && isLastPage() && (m_isLastQuestionAnswered || sessionquestion::effectiveKey(*q).isEmpty());
}

int NewSessionStartedViewState::questionCount() const
{
    return int(m_controller->questions().size());
}

bool NewSessionStartedViewState::isLoading() const
{
    // Loading until the first load result arrives, while a load runs, and while the controller
    // reports busy.
    return !m_hasLoaded || m_isLoadRunning || m_controller->isBusy();
}

bool NewSessionStartedViewState::showPages() const
{
    return !isLoading() && !m_hasError && questionCount() > 0;
}

bool NewSessionStartedViewState::showEmpty() const
{
    return !isLoading() && !m_hasError && questionCount() == 0;
}

QString NewSessionStartedViewState::module() const
{
    return m_controller->module().value_or(QString());
}

bool NewSessionStartedViewState::isClassic() const
{
    return m_controller->sessionMode() == u"Classique"_s;
}

QString NewSessionStartedViewState::typeBadge() const
{
    const QuestionModel *q = question(m_currentPage);
    return q ? sessionquestion::effectiveTypeLabel(*q) : QString();
}

bool NewSessionStartedViewState::showTypeBadge() const
{
    const QuestionModel *q = question(m_currentPage);
    return showPages() && q && !m_controller->hideQuestionType() && !sessionquestion::isTextPage(*q);
}

std::optional<ResumePoint> NewSessionStartedViewState::resumePoint() const
{
    const QuestionModel *q = question(m_currentPage);
    if (!isShown() || !q || m_hasError)
        return std::nullopt;
    return ResumePoint{m_arguments.sessionId, q->id(), m_currentPage, m_isLastQuestionAnswered, m_clock->elapsed()};
}

bool NewSessionStartedViewState::canGoPrevious() const
{
    // Going back also needs the current page to hold a question, which rules out the empty and
    // not-yet-loaded states.
    return m_currentPage >= 1 && question(m_currentPage);
}

bool NewSessionStartedViewState::canGoNext() const
{
    return m_currentPage + 1 < questionCount();
}

QString NewSessionStartedViewState::mainAction() const
{
    const QuestionModel *q = question(m_currentPage);
    if (!q)
        return {};
    const bool textPage = sessionquestion::isTextPage(*q);
    // Classic: a text page has no button, the last answered page offers "Terminer", and a page
    // without a key shows "Réponse non définie" instead of "Valider". Other modes: "Terminer" when
    // due, "Afficher" until a keyed question is revealed, then "Suivant".
    if (isClassic()) {
        if (textPage)
            return {};
        if (isEndDue())
            return u"Terminer"_s;
        return sessionquestion::effectiveKey(*q).isEmpty() ? u"Réponse non définie"_s : u"Valider"_s;
    }
    if (isEndDue())
        return u"Terminer"_s;
    if (!isRevealed(*q) && !textPage && !sessionquestion::effectiveKey(*q).isEmpty())
        return u"Afficher"_s;
    return u"Suivant"_s;
}

bool NewSessionStartedViewState::mainActionEnabled() const
{
    const QuestionModel *q = question(m_currentPage);
    if (!q)
        return false;
    // In classic mode "Valider" works only on a keyed, unrevealed page, so "Réponse non définie"
    // is always disabled; "Terminer" and the other modes' buttons are always enabled.
    if (isClassic() && !isEndDue())
        return !sessionquestion::effectiveKey(*q).isEmpty() && !isRevealed(*q);
    return true;
}

NewSessionStartedViewState::Shown NewSessionStartedViewState::shown() const
{
    return Shown{{questionCount(), module(), isClassic()},
                 {isLoading(), m_hasError, m_errorMessage, questionCount() > 0},
                 {m_currentPage, typeBadge(), showTypeBadge(), canGoPrevious(), canGoNext()},
                 {mainAction(), mainActionEnabled(), m_isLastQuestionAnswered, isTerminating()}};
}

void NewSessionStartedViewState::refresh()
{
    // The drawer and the clock's warning switch update on every refresh, whether or not any group
    // changed.
    m_drawerRows->refresh(m_currentPage);
    m_clock->setWarningAllowed(!isLoading() && !m_hasError);
    // The old snapshot is swapped out, and each group is compared on its own, so a page change
    // does not re-emit the session or body signals.
    const Shown before = std::exchange(m_shown, shown());
    if (before.session != m_shown.session)
        emit sessionChanged();
    if (before.body != m_shown.body)
        emit bodyChanged();
    if (before.page != m_shown.page)
        emit currentPageChanged();
    if (before.mainAction != m_shown.mainAction)
        emit mainActionChanged();
}

// --- Loading ---

void NewSessionStartedViewState::getSessionQuestions()
{
    // Guards against a second load while one is scheduled or running, and against loading a hidden
    // player.
    if (m_isLoadRunning || !isShown())
        return;
    m_isLoadRunning = true;
    // After the first frame, as a screen's load starts.
    QTimer::singleShot(0, this, [this] { load(); });
}

void NewSessionStartedViewState::load()
{
    // The error is cleared and the clock stopped before the request, and refresh shows the loading
    // state meanwhile.
    m_hasError = false;
    m_clock->cancelTimer();
    refresh();
    runAction(this, m_controller->getSessionQuestions(m_arguments.sessionId, m_arguments.isResume))
        .onSuccess([this] {
            m_isLoadRunning = false;
            m_hasLoaded = true;
            onQuestionsLoaded();
        })
        .onFailure([this](const Failure &failure) {
            m_isLoadRunning = false;
            m_hasLoaded = true;
            // A failure that arrives after the player was left records no error, but loading still
            // ends.
            if (isShown()) {
                m_hasError = true;
                m_errorMessage = failure.message;
            }
            refresh();
        })
        .start();
}

void NewSessionStartedViewState::onQuestionsLoaded()
{
    if (!isShown()) {
        refresh();
        return;
    }
    NewSessionController *controller = m_controller;
    // A stored page beyond the questions returned opens the last one.
    const int page = controller->pageToOpen(m_currentPage);
    if (page != m_currentPage) {
        // The stored flag spoke of a page that is not there: the page opened decides it.
        m_currentPage = page;
        m_isLastQuestionAnswered = isLastPage() && currentIsRevealed();
    }
    const QuestionModel *q = question(m_currentPage);
    // Resume restores the page's stored elapsed time and restarts the clock only if it was not
    // revealed. A new session makes sure the first page's interaction exists and always starts the
    // clock. A resume with no question starts no clock.
    if (m_arguments.isResume && q) {
        const UserInteractionModel interaction = controller->interaction(q->id());
        m_clock->setElapsed(interaction.duration);
        if (!interaction.showAnswers)
            m_clock->startTimer();
    } else if (!m_arguments.isResume) {
        if (q)
            controller->interaction(q->id());
        m_clock->startTimer();
    }
    refresh();
    // The opening page is set without animation, clearing any queued moves.
    jumpToPage(m_currentPage);
    m_clock->checkAuthenticationTimerSetup();
}

// --- Clocks ---

void NewSessionStartedViewState::pauseTimer()
{
    m_clock->cancelTimer();
}

void NewSessionStartedViewState::resumeTimer()
{
    // A missing or revealed page keeps the clock stopped after a sheet closes.
    if (!question(m_currentPage) || currentIsRevealed())
        return;
    m_clock->startTimer();
}

void NewSessionStartedViewState::updateTimer()
{
    if (!isShown() || questionCount() == 0 || m_hasError || currentIsRevealed())
        return;
    m_clock->startTimer();
}

// --- Pages ---

void NewSessionStartedViewState::onPageChanged(int newPage)
{
    const QuestionModel *next = question(newPage);
    // Ignores pages without a question, repeats of the current page, and changes after the player
    // was left.
    if (!next || newPage == m_currentPage || !isShown())
        return;
    // The page left and the one reached are both handed to the page timing, which receives the
    // clock.
    const QuestionModel *left = question(std::exchange(m_currentPage, newPage));
    m_pageTiming.pageChanged(left, *next);
    refresh();
}

// The keys and buttons move from the page the last change will show.
void NewSessionStartedViewState::previous()
{
    // Stepping from the waiting page lets a second press continue from where the view will end up.
    const int from = m_nextPageWaiting.value_or(m_currentPage);
    if (question(from) && from >= 1)
        movePage(from - 1);
}

void NewSessionStartedViewState::next()
{
    const int from = m_nextPageWaiting.value_or(m_currentPage);
    if (from + 1 < questionCount())
        movePage(from + 1);
}

// The first move is requested animated; while it is in flight, only the first further move is kept
// and later ones are dropped until pageSettled.
void NewSessionStartedViewState::movePage(int page)
{
    if (!m_pageInFlight) {
        m_pageInFlight = page;
        emit pageRequested(page, true);
    } else if (!m_nextPageWaiting) {
        m_nextPageWaiting = page;
    }
}

void NewSessionStartedViewState::pageSettled()
{
    if (!m_pageInFlight)
        return;
    m_pageInFlight.reset();
    // The waiting page is replayed only if it still holds a question, for example when the
    // question list shrank meanwhile.
    if (const std::optional<int> waiting = std::exchange(m_nextPageWaiting, std::nullopt); waiting && question(*waiting))
        movePage(*waiting);
}

void NewSessionStartedViewState::jumpToPage(int page)
{
    if (!question(page))
        return;
    // A jump is unanimated and drops both the move in flight and the waiting one.
    m_pageInFlight.reset();
    m_nextPageWaiting.reset();
    emit pageRequested(page, false);
}

bool NewSessionStartedViewState::handleKey(int key)
{
    const bool known = key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Return
                       || key == Qt::Key_Enter;
    if (!known)
        return false;
    // Inert while loading, on the error panel and without questions; the key is still used,
    // so that Escape never reaches the navigator's back road from here.
    if (isLoading() || m_hasError || !question(m_currentPage))
        return true;
    switch (key) {
    case Qt::Key_Escape:
        quitSession();
        break;
    case Qt::Key_Left:
        previous();
        break;
    case Qt::Key_Right:
        // Right steps forward only in classic mode; other modes move on through the main action.
        if (isClassic())
            next();
        break;
    default:
        // Enter does what the main button offers.
        runMainAction();
        break;
    }
    return true;
}

void NewSessionStartedViewState::runMainAction()
{
    const QString action = mainAction();
    // "Valider" is checked against mainActionEnabled, so Enter on a revealed or keyless classic
    // page does nothing.
    if (action == u"Terminer"_s)
        m_exit->terminateSession(m_arguments.sessionId, !isClassic());
    else if (action == u"Valider"_s && mainActionEnabled())
        validate();
    else if (action == u"Afficher"_s)
        reveal();
    else if (action == u"Suivant"_s)
        next();
}

// --- Validation and reveal ---

void NewSessionStartedViewState::validate()
{
    const QuestionModel *q = question(m_currentPage);
    if (!q)
        return;
    const UserInteractionModel interaction = m_controller->interaction(q->id());
    // With nothing ticked, the toast shows and the clock keeps running.
    if (interaction.userPropositions.isEmpty()) {
        showToast(u"Aucune réponse sélectionnée"_s);
        return;
    }
    // The clock stops before the check, so the elapsed time passed to the controller is final.
    m_clock->cancelTimer();
    const QString type = sessionquestion::effectiveTypeLabel(*q);
    const qint64 id = q->id();
    const QString key = sessionquestion::effectiveKey(*q);
    try {
        if (type == u"QCS"_s) {
            m_controller->checkQCSAnswers(id, key, m_clock->elapsed());
        } else if (type == u"QCM"_s) {
            m_controller->checkQCMAnswers(id, key, m_clock->elapsed());
        } else {
            showToast(u"Type de question inconnu"_s);
            return;
        }
    } catch (const Failure &failure) {
        showToast(failure.message);
        return;
    }
    // Answering the last page makes the end due, so the main action turns into "Terminer".
    if (isLastPage())
        m_isLastQuestionAnswered = true;
    refresh();
}

void NewSessionStartedViewState::reveal()
{
    const QuestionModel *q = question(m_currentPage);
    if (!q)
        return;
    m_clock->cancelTimer();
    // The reveal is recorded with the time spent; the clock stays stopped afterwards because the
    // page now counts as revealed.
    m_controller->revisionMode(q->id(), m_clock->elapsed());
    if (isLastPage())
        m_isLastQuestionAnswered = true;
    refresh();
}

// --- Ways out ---

void NewSessionStartedViewState::quitSession()
{
    // The player itself is passed under "viewState" with the quit request.
    m_exit->quitSession({{u"viewState"_s, QVariant::fromValue(this)}});
}

void NewSessionStartedViewState::confirmQuit(BottomSheetFlags *sheet)
{
    m_exit->confirmQuit(sheet);
}
