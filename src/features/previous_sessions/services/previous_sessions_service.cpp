/*
 * Carries the history's back-end calls through one ApiClient and answers the questions about local
 * resume data by delegating to the resume service. Each network call pairs an ApiCall with a
 * reader that turns the answer text into the awaited result. The resume questions are awaited from
 * the resume service and passed on unchanged.
 */
#include "features/previous_sessions/services/previous_sessions_service.h"

#include "core/network/api_path.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"
#include "features/new_session/engine/services/resume_session_service.h"

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

namespace {

QList<SessionModel> readSessions(const QString &text)
{
    // Parses the whole answer as a JSON array and reads each element with SessionModel::fromJson,
    // keeping the array's order.
    return json::readList<SessionModel>(json::parseArray(text.toUtf8()), &SessionModel::fromJson);
}

bool readDeleted(const QString &)
{
    // The body is not read: this reader returns true for any text.
    return true;
}

}  // namespace

PreviousSessionsService::PreviousSessionsService(const EncryptionService *encryption,
                                                 UnauthorizedUserService *unauthorizedUser,
                                                 ResumeSessionService *resume)
    : m_client(encryption, unauthorizedUser), m_resume(resume)
{
}

// Delegates to the main constructor with the three services fetched from the locator.
PreviousSessionsService::PreviousSessionsService()
    : PreviousSessionsService(locator().get<EncryptionService>(), locator().get<UnauthorizedUserService>(),
                              locator().get<ResumeSessionService>())
{
}

QCoro::Task<QList<SessionModel>> PreviousSessionsService::getSessions()
{
    co_return co_await m_client.call(ApiCall::get(ApiPath(u"/sessions")), &readSessions);
}

QCoro::Task<bool> PreviousSessionsService::deleteSession(qint64 sessionId)
{
    co_return co_await m_client.call(ApiCall::remove(ApiPath(u"/sessions").segment(sessionId).append(u"/cancel")),
                                     &readDeleted);
}

QCoro::Task<qint64> PreviousSessionsService::restartSession(qint64 sessionId, bool failedOnly)
{
    ApiCall call = ApiCall::post(ApiPath(u"/sessions")
                                     .segment(sessionId)
                                     .append(u"/restart")
                                     .query(u"failedOnly", failedOnly ? u"true" : u"false"));
    // Maps the back-end error key "not_found" of this call to the noQuestionFound text.
    call.errors({network::ErrorMessage{u"not_found"_s, noQuestionFound}});
    // The answer body is read as a bare integer, which is the new session's id.
    co_return co_await m_client.call(std::move(call), &json::readBareInteger);
}

QCoro::Task<std::optional<qint64>> PreviousSessionsService::getResumableSessionID()
{
    co_return co_await m_resume->getResumableSessionID();
}

QCoro::Task<std::optional<int>> PreviousSessionsService::getResumeSessionLastPage()
{
    co_return co_await m_resume->getResumeSessionLastPage();
}

QCoro::Task<std::optional<bool>> PreviousSessionsService::getResumeSessionIsLastQuestionAnswered()
{
    co_return co_await m_resume->getResumeSessionIsLastQuestionAnswered();
}

QCoro::Task<bool> PreviousSessionsService::areAllRequiredFilesExist()
{
    // The four files are checked in this order; the loop returns false at the first missing one,
    // so any later files are not asked about.
    const QStringList files = {ResumeSessionService::userInteractionsFile(), ResumeSessionService::userAnswersFile(),
                               ResumeSessionService::durationReadingCasCliniquesTextsFile(),
                               ResumeSessionService::questionsAnsweredFile()};
    for (const QString &file : files) {
        const bool exists = co_await m_resume->isFileExists(file);
        if (!exists)
            co_return false;
    }
    co_return true;
}
