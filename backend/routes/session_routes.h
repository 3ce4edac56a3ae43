#pragma once

#include "backend/http/router.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

class LocalBackend;

// One answer recorded on the back-end.
struct RecordedAnswer
{
    QString answer;  // "Juste", "Fausse" or "Consultee"
    int duration = 0;
};

// A practice session as the back-end keeps it.
struct BackendSession
{
    qint64 id = 0;
    QString accountId;  // its owner: no one else reaches it
    std::optional<QString> module;
    QString mode;  // "Classique" or "Revision"
    QList<qint64> questionIds;  // in the order of the player's pages, text pages included
    QMap<qint64, RecordedAnswer> answers;
    int readingTotal = 0;  // seconds spent reading clinical-case texts
    QDateTime start;
    std::optional<QDateTime> end;
    bool abandoned = false;  // left for good: the history lists it as "Abandonnee"

    bool isTerminated() const { return end.has_value(); }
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

// The session routes' state (BackendState::module<SessionStore>()).
struct SessionStore
{
    std::map<qint64, BackendSession> sessions;
    std::map<QString, QuestionHistory> histories;  // by account id
    qint64 lastSessionId = 500;

    // The account's sessions and history.
    void forget(const QString &accountId);
};

struct BankQuestion;
class QuestionBank;

namespace sessionroutes {
// The figures of a session as its end reports them (a running one: "EnCours", no end).
QJsonObject statistics(const BackendSession &session, const QuestionBank &bank);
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
qint64 createSession(LocalBackend &backend, const QString &email, const QList<qint64> &questionIds,
                     const QString &mode);
// Replaces the recorded answers of a session, whoever owns it.
void setAnswers(LocalBackend &backend, qint64 sessionId, const QMap<qint64, RecordedAnswer> &answers);
}  // namespace sessionroutes
