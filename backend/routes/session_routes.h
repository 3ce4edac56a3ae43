#pragma once

#include "backend/data/question_bank.h"
#include "backend/http/router.h"
#include "backend/state/backend_state.h"

#include <QBitArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

class CallerState;
class LocalBackend;
struct QuestionToolsUser;

// One answer recorded on the back-end.
struct RecordedAnswer
{
    QString answer;  // "Juste", "Fausse" or "Consultee"
    int duration = 0;
};

// The pages of a session in the player's order, kept sparse: a session that takes the units of
// its papers whole keeps which papers it takes, one bit a paper of the bank, and walks their
// units when asked, however large the bank; one that the history thins out, or one from a list,
// keeps its ids.
class SessionPages
{
public:
    SessionPages() = default;
    SessionPages(QList<qint64> ids) : ids_(std::move(ids)), size_(ids_.size()) {}
    // Every unit of the taken papers (one bit a paper of `bank`, which must outlive the pages),
    // newest exam year first and in bank order within a year, or shuffled from `seed`.
    SessionPages(const QuestionBank &bank, QBitArray takenPapers, bool newestFirst, qint64 seed);

    qsizetype size() const { return size_; }
    qint64 first() const;
    bool contains(qint64 id) const;
    // Calls `visit(id)` for each page, in order.
    void forEach(const std::function<void(qint64)> &visit) const;
    QList<qint64> toList() const;

private:
    // Calls `visit(first, end)` for each stretch of records() the pages make, in order, until it
    // answers false.
    void forEachStretch(const std::function<bool(qsizetype, qsizetype)> &visit) const;
    // The bank's records in the order wanted: by recency, or in bank order for a shuffle.
    const QList<BankRecord> &records() const;

    QList<qint64> ids_;
    const QuestionBank *bank_ = nullptr;
    QBitArray takenPapers_;
    bool newestFirst_ = true;
    qint64 seed_ = 0;
    qsizetype size_ = 0;
};

// A practice session as the back-end keeps it. The figures of its answers (right, wrong, time)
// are kept up to date as answers are recorded, so that the history reads them without going
// through its questions.
class BackendSession
{
public:
    qint64 id = 0;
    QString accountId;  // its owner: no one else reaches it
    std::optional<QString> module;
    QString mode;          // "Classique" or "Revision"
    int readingTotal = 0;  // seconds spent reading clinical-case texts
    QDateTime start;
    std::optional<QDateTime> end;
    bool abandoned = false;  // left for good: the history lists it as "Abandonnee"

    bool isTerminated() const { return end.has_value(); }

    // In the order of the player's pages, text pages included.
    const SessionPages &pages() const { return pages_; }
    QList<qint64> questionIds() const { return pages_.toList(); }
    // Its pages, `questionCount` of them questions (the others clinical-case text pages).
    void setQuestions(SessionPages pages, int questionCount);
    // Its pages, the questions among them counted in the bank.
    void setQuestions(QList<qint64> ids, const QuestionBank &bank);
    // How many of its pages are questions.
    int questionCount() const { return questionCount_; }

    const QMap<qint64, RecordedAnswer> &answers() const { return answers_; }
    // Records the answer to one of its questions, in place of an earlier one.
    void record(qint64 questionId, const RecordedAnswer &answer);
    void setAnswers(QMap<qint64, RecordedAnswer> answers);
    int rightAnswers() const { return right_; }
    int wrongAnswers() const { return wrong_; }
    // The answers' durations added up, in seconds.
    qint64 answeringTime() const { return answeringTime_; }

private:
    void count(const RecordedAnswer &answer, int sign);

    SessionPages pages_;
    int questionCount_ = 0;
    QMap<qint64, RecordedAnswer> answers_;
    int right_ = 0;
    int wrong_ = 0;
    qint64 answeringTime_ = 0;
};

// What one user has done with the bank's questions.
struct QuestionHistory
{
    QMap<qint64, QString> lastAnswers;  // the last answer word recorded for each question
    QMap<qint64, QString> notes;        // question id -> the user's note
    QSet<qint64> hidden;                // hidden from future sessions
    bool hideQuestionType = false;
    int warningTimeAt = 90;  // seconds
};

// The session routes' state (BackendState::module<SessionStore>()). Sessions are added and
// removed through its functions, which keep them indexed by account; an account's history and
// sessions are made through the account itself (found live under the lock).
struct SessionStore
{
    std::map<qint64, BackendSession> sessions;
    std::map<QString, QuestionHistory> histories;  // by account id
    qint64 lastSessionId = 500;

    // The account's history, made empty on first use.
    QuestionHistory &historyOf(const BackendAccount &account) { return histories[account.id]; }
    // A new session of the account under a fresh id, started now.
    BackendSession &add(const BackendAccount &owner);
    void erase(qint64 sessionId);
    // The ids of the account's sessions.
    QList<qint64> sessionsOf(const QString &accountId) const;
    // The account's sessions and history.
    void forget(const QString &accountId);

private:
    std::map<QString, QSet<qint64>> byAccount_;
};

struct BankQuestion;

namespace sessionroutes {
// The history of the caller of a signed-in call (see CallerState).
QuestionHistory &historyOf(const CallerState &caller);
// The questions that carry a note of the user, by id: a note text, at least one photo, or both.
std::set<qint64> questionsWithNote(const QuestionHistory &history, const QuestionToolsUser &user);
std::set<qint64> questionsWithNote(const CallerState &caller);
// The figures of a session as its end reports them (a running one: "EnCours", no end).
QJsonObject statistics(const BackendSession &session);
// The caller's own session named by the path's "{id}", or nullptr.
BackendSession *ownSession(SessionStore &store, const BackendCall &call);

// A bank question as the question calls send it, with what the user did to it (note, hidden).
QJsonObject questionJson(const BankQuestion &q, const QuestionHistory &history);
}  // namespace sessionroutes

// Test hooks, by e-mail address of the account.
namespace sessionroutes {
// A copy of a session, whoever owns it.
std::optional<BackendSession> session(LocalBackend &backend, qint64 sessionId);
void setNote(LocalBackend &backend, const QString &email, qint64 questionId, const QString &note);
void setHidden(LocalBackend &backend, const QString &email, qint64 questionId);
void setLastAnswer(LocalBackend &backend, const QString &email, qint64 questionId, const QString &answer);
// What POST "/sessions/questionsnumber" answers the account for a session filter (its JSON
// object); nullopt for a filter that the route refuses.
std::optional<int> questionCount(LocalBackend &backend, const QString &email, const QJsonObject &filter);
// The session settings the questions route sends with every session of the account.
void setSessionSettings(LocalBackend &backend, const QString &email, bool hideQuestionType, int warningTimeAt);
// A session of the account made of the given questions of the bank, in this order; its id.
qint64 createSession(LocalBackend &backend, const QString &email, const QList<qint64> &questionIds, const QString &mode);
// Replaces the recorded answers of a session, whoever owns it.
void setAnswers(LocalBackend &backend, qint64 sessionId, const QMap<qint64, RecordedAnswer> &answers);
}  // namespace sessionroutes
