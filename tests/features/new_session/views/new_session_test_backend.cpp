#include "new_session_test_backend.h"

#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "core/service_locator/locator.h"
#include "support/recording_window_manager.h"
#include "backend/routes/session_routes.h"
#include "backend/state/sample_data.h"
#include "support/quick/app_quick_test_setup.h"
#include "support/quick/app_test_backend.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

NewSessionTestBackend *NewSessionTestBackend::create(QQmlEngine *, QJSEngine *)
{
    static NewSessionTestBackend support;
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

int NewSessionTestBackend::questionCount(const QString &filterJson) const
{
    const QJsonObject filter = QJsonDocument::fromJson(filterJson.toUtf8()).object();
    return sessionroutes::questionCount(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), filter)
        .value_or(-1);
}

QString NewSessionTestBackend::sessionMode(qint64 sessionId) const
{
    const std::optional<BackendSession> session = sessionroutes::session(AppQuickTestSetup::backend(), sessionId);
    return session ? session->mode : QString();
}

qint64 NewSessionTestBackend::createSession(int plain, const QString &mode, bool withCase) const
{
    QList<qint64> ids;
    std::optional<qint64> caseId;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (withCase && q.isCasClinique() && (!caseId || q.casCliniqueId == caseId)) {
            caseId = q.casCliniqueId;
            ids.append(q.id);
        }
    }
    int taken = 0;
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        if (!q.isCasClinique() && !q.correctAnswers.isEmpty() && taken < plain) {
            ids.append(q.id);
            ++taken;
        }
    }
    return sessionroutes::createSession(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail), ids, mode);
}

void NewSessionTestBackend::useRecordingWindow() const
{
    if (locator().isRegistered<WindowManager>())
        return;
    locator().registerLazySingleton<WindowManager>([] { return new RecordingWindowManager; });
}

bool NewSessionTestBackend::requestWindowClose() const
{
    return static_cast<RecordingWindowManager *>(locator().get<WindowManager>())->requestClose();
}

bool NewSessionTestBackend::isWindowDestroyed() const
{
    return static_cast<RecordingWindowManager *>(locator().get<WindowManager>())->isDestroyed;
}

QVariantMap NewSessionTestBackend::recordedAnswers(qint64 sessionId) const
{
    const std::optional<BackendSession> session = sessionroutes::session(AppQuickTestSetup::backend(), sessionId);
    int correct = 0;
    int wrong = 0;
    if (session) {
        for (const RecordedAnswer &answer : session->answers()) {
            correct += answer.answer == QStringLiteral("Juste");
            wrong += answer.answer == QStringLiteral("Fausse");
        }
    }
    return {{QStringLiteral("correct"), correct}, {QStringLiteral("wrong"), wrong}};
}

int NewSessionTestBackend::addPhoto(qint64 questionId) const
{
    return AppTestBackend::addDemoNotePhoto(questionId);
}

void NewSessionTestBackend::addNoteOnFirstQuestion(qint64 sessionId, const QString &text) const
{
    const std::optional<BackendSession> session = sessionroutes::session(AppQuickTestSetup::backend(), sessionId);
    if (session && !session->questionIds().isEmpty())
        sessionroutes::setNote(AppQuickTestSetup::backend(), QString::fromLatin1(sample::demoEmail),
                               session->questionIds().constFirst(), text);
}
