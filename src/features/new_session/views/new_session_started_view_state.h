#pragma once

#include "core/models/question_model.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"
#include "features/new_session/views/new_session_view_state.h"
#include "features/new_session/views/page_change_timing.h"
#include "features/new_session/views/question_clock.h"
#include "features/new_session/views/questions_drawer_model.h"
#include "features/new_session/views/session_exit.h"
#include "features/new_session/views/session_question.h"
#include "features/new_session/views/session_window_guard.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

// The session player (route "newSessionStarted"): the page shown, the validation of a
// "Classique" session and the reveal of a "Revision" one, the keyboard and the page changes. It
// coordinates its parts: the clocks (QuestionClock: the question clock with its warning and the
// 30-second sign-in check), the time of the pages (PageChangeTiming: what the page left keeps
// and the clock of the page entered), the window guard (SessionWindowGuard: the life cycle, the
// close button and the resume save) and the ways out (SessionExit: the end of the session and
// the quit sheet). All session data live in NewSessionController; the screen only lays out what
// this state offers.
//
// Each group of values the screen binds to has its own notification (the page, the body's state,
// the main action, the session), raised only when one of its values changed; the clock's tick
// notifies the clock alone.
//
// Page changes by the keys and the buttons are animated one at a time: while one is in flight,
// one more waits and further presses are dropped, so that a held key never queues a run of
// pages. Disposal (the route left, by whatever road) cancels both clocks and lets go of the
// window's close button.
class NewSessionStartedViewState : public NewSessionViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments)
    Q_PROPERTY(QuestionClock *clock READ clock CONSTANT)
    Q_PROPERTY(SessionWindowGuard *windowGuard READ windowGuard CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY sessionChanged)
    Q_PROPERTY(QString module READ module NOTIFY sessionChanged)
    Q_PROPERTY(bool isClassic READ isClassic NOTIFY sessionChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY bodyChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY bodyChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY bodyChanged)
    Q_PROPERTY(bool showPages READ showPages NOTIFY bodyChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY bodyChanged)
    Q_PROPERTY(QString typeBadge READ typeBadge NOTIFY currentPageChanged)
    Q_PROPERTY(bool showTypeBadge READ showTypeBadge NOTIFY currentPageChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY currentPageChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY currentPageChanged)
    Q_PROPERTY(QString mainAction READ mainAction NOTIFY mainActionChanged)
    Q_PROPERTY(bool mainActionEnabled READ mainActionEnabled NOTIFY mainActionChanged)
    Q_PROPERTY(bool isLastQuestionAnswered READ isLastQuestionAnswered NOTIFY mainActionChanged)
    Q_PROPERTY(bool isTerminating READ isTerminating NOTIFY mainActionChanged)
    Q_PROPERTY(QuestionsDrawerModel *drawerRows READ drawerRows CONSTANT)

public:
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

    QuestionClock *clock() const { return m_clock; }
    SessionWindowGuard *windowGuard() const { return m_windowGuard; }
    int currentPage() const { return m_currentPage; }
    int questionCount() const;
    bool isLoading() const;
    bool hasError() const { return m_hasError; }
    const QString &errorMessage() const { return m_errorMessage; }
    bool showPages() const;
    bool showEmpty() const;
    QString module() const;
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
    bool isTerminating() const { return m_exit->isTerminating(); }
    QuestionsDrawerModel *drawerRows() const { return m_drawerRows; }
    // The page of the animated change in flight, and the one waiting for it.
    std::optional<int> pageInFlight() const { return m_pageInFlight; }
    std::optional<int> nextPageWaiting() const { return m_nextPageWaiting; }

    // The type label of a back-end type: "QCS", "QCM", "TextCasClinique" or "N/A".
    static QString questionType(const QString &type) { return sessionquestion::questionType(type); }

    // --- Operations ---
    Q_INVOKABLE void getSessionQuestions();
    // The page view settled on another page (whatever moved it).
    Q_INVOKABLE void onPageChanged(int newPage);
    // The page view ended the animated change it was asked for.
    Q_INVOKABLE void pageSettled();
    // A key without modifiers (repeats included): true when the player used it.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // A drawer row: the page at once, without animation.
    Q_INVOKABLE void jumpToPage(int page);
    // The bottom bar's main button.
    Q_INVOKABLE void runMainAction();
    Q_INVOKABLE void quitSession();
    // "Confirmer" of the quit sheet: nothing once the sheet has gone; the sheet shows its
    // spinner while it leaves with the player.
    Q_INVOKABLE void confirmQuit(BottomSheetFlags *sheet);
    // The clock hooks of the session cards (their report, notes and favourite-lists sheets).
    Q_INVOKABLE void pauseTimer();
    Q_INVOKABLE void resumeTimer();

    // The page storage of the route: the card of each page files its record there, under the
    // page's key, for the route's life.
    PageStorage *pageStorage() const { return routePageStorage(); }

signals:
    // The page view moves to `page`, animated (400 ms) or at once; the view then reports the
    // page change through onPageChanged and, for an animated one, its end through pageSettled.
    void pageRequested(int page, bool animated);
    void currentPageChanged();
    void sessionChanged();
    void bodyChanged();
    void mainActionChanged();

private:
    // What the screen shows, by group of values that notify together; compared before and
    // after each change, so that only the groups whose values changed notify.
    struct Shown
    {
        struct Session
        {
            int questionCount = 0;
            QString module;
            bool isClassic = false;
            bool operator==(const Session &) const = default;
        } session;
        struct Body
        {
            bool isLoading = false;
            bool hasError = false;
            QString errorMessage;
            bool hasQuestions = false;
            bool operator==(const Body &) const = default;
        } body;
        struct Page
        {
            int currentPage = 0;
            QString typeBadge;
            bool showTypeBadge = false;
            bool canGoPrevious = false;
            bool canGoNext = false;
            bool operator==(const Page &) const = default;
        } page;
        struct MainAction
        {
            QString mainAction;
            bool mainActionEnabled = false;
            bool isLastQuestionAnswered = false;
            bool isTerminating = false;
            bool operator==(const MainAction &) const = default;
        } mainAction;
    };

    const QuestionModel *question(int page) const;
    bool isShown() const;
    bool isRevealed(const QuestionModel &q) const;
    bool isLastPage() const;
    bool isEndDue() const;
    bool currentIsRevealed() const;
    std::optional<ResumePoint> resumePoint() const;
    Shown shown() const;

    void load();
    void onQuestionsLoaded();
    void updateTimer();
    void validate();
    void reveal();
    void movePage(int page);
    void refresh();

    NewSessionStartedViewArguments m_arguments;
    QuestionsDrawerModel *const m_drawerRows;
    QuestionClock *const m_clock;
    SessionWindowGuard *const m_windowGuard;
    SessionExit *const m_exit;
    PageChangeTiming m_pageTiming;
    Shown m_shown;
    int m_currentPage = 0;
    bool m_hasError = false;
    QString m_errorMessage;
    bool m_isLastQuestionAnswered = false;
    bool m_isLoadRunning = false;
    // Until this screen's first load has ended, the session controller may still hold the
    // last session's questions: the screen shows its spinner, never those pages.
    bool m_hasLoaded = false;
    bool m_isInitialised = false;
    bool m_isDisposed = false;
    std::optional<int> m_pageInFlight;
    std::optional<int> m_nextPageWaiting;
};
