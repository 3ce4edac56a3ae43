/*
 * Implements the QML singleton through which the history Quick Tests arrange and inspect state
 * outside the screens. It reads and changes the local back-end held by AppQuickTestSetup and
 * writes resume keys into the in-memory storage registered in the locator. It also creates or
 * deletes the four resume files, filters the back-end's request log, and reads the navigation's
 * top route. create returns one function-local static object on every call.
 */
#include "history_test_backend.h"

#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "features/new_session/views/session_statistics_view_state.h"
#include "support/memory_local_storage.h"
#include "support/quick/app_quick_test_setup.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QStringList resumeFiles()
{
    return {ResumeSessionService::userInteractionsFile(), ResumeSessionService::userAnswersFile(),
            ResumeSessionService::durationReadingCasCliniquesTextsFile(),
            ResumeSessionService::questionsAnsweredFile()};
}

MemoryLocalStorage &store()
{
    // The dynamic_cast result is dereferenced unchecked, so the registered LocalStorageService
    // must be a MemoryLocalStorage here.
    return *dynamic_cast<MemoryLocalStorage *>(locator().get<LocalStorageService>());
}

}  // namespace

HistoryTestBackend *HistoryTestBackend::create(QQmlEngine *, QJSEngine *)
{
    static HistoryTestBackend support;
    // The object is a static, so C++ ownership keeps the JS engine from ever deleting it.
    QJSEngine::setObjectOwnership(&support, QJSEngine::CppOwnership);
    return &support;
}

int HistoryTestBackend::sessionCount() const
{
    // Counted straight from the back-end state's session store, not through a request.
    return int(AppQuickTestSetup::backend().context().state()->module<SessionStore>().sessions.size());
}

bool HistoryTestBackend::hasSession(qint64 sessionId) const
{
    return sessionroutes::session(AppQuickTestSetup::backend(), sessionId).has_value();
}

int HistoryTestBackend::questionCount(qint64 sessionId) const
{
    const std::optional<BackendSession> session = sessionroutes::session(AppQuickTestSetup::backend(), sessionId);
    if (!session)
        return -1;
    // Text pages are skipped; the bank lookup is dereferenced, so every page id must be known to
    // it.
    const QList<qint64> pages = session->questionIds();
    return int(std::count_if(pages.cbegin(), pages.cend(),
                             [](qint64 id) { return !QuestionBank::instance().find(id)->isTextPage(); }));
}

void HistoryTestBackend::storeResumeData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered,
                                         bool withFiles) const
{
    // All three values are stored as text: the id and page in decimal, the flag as 1 or 0.
    store().values.insert(QStringLiteral("resumableSessionID"), QString::number(sessionId));
    store().values.insert(QStringLiteral("resumeSessionLastPage"), QString::number(lastPage));
    store().values.insert(QStringLiteral("resumeSessionIsLastQuestionAnswered"),
                          isLastQuestionAnswered ? QStringLiteral("1") : QStringLiteral("0"));
    // Old files are always removed first, so withFiles false leaves resume keys without any files.
    removeResumeFiles();
    if (!withFiles)
        return;
    for (const QString &path : resumeFiles()) {
        QFile file(path);
        // Each file gets an empty JSON array; a file that cannot be opened is skipped without
        // error.
        if (file.open(QIODevice::WriteOnly))
            file.write("[]");
    }
}

void HistoryTestBackend::storeValue(const QString &key, const QString &value) const
{
    store().values.insert(key, value);
}

void HistoryTestBackend::removeResumeFiles() const
{
    for (const QString &path : resumeFiles())
        QFile::remove(path);
}

QVariantMap HistoryTestBackend::resultsArguments(const QVariantMap &statistics) const
{
    const QJsonObject json = QJsonObject::fromVariantMap(statistics);
    // The map goes through JSON into SessionStatisticsModel::fromJson, so it must use that model's
    // keys.
    return SessionStatisticsViewState::routeArguments(SessionStatisticsModel::fromJson(json));
}

QStringList HistoryTestBackend::requestTargets(const QString &method, const QString &suffix) const
{
    QStringList targets;
    for (const LoggedRequest &request : AppQuickTestSetup::backend().requests()) {
        // The method is matched exactly and the path by suffix, but the full target, query
        // included, is returned.
        if (request.method == method.toStdString() && QString::fromStdString(request.path()).endsWith(suffix))
            targets.append(QString::fromStdString(request.target));
    }
    return targets;
}

qint64 HistoryTestBackend::currentSessionId() const
{
    const QVariant id = locator().get<NavigationService>()->currentRouteArguments().value(QStringLiteral("sessionId"));
    // -1 when the top route has no sessionId argument.
    return id.isValid() ? id.toLongLong() : -1;
}
