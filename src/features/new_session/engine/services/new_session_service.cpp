/*
 * Implements the session feature's back-end calls and local stores. Module data goes from the
 * server through a worker decode to the cache file. Three data-version keys in local storage
 * decide whether that file is still trusted. Session calls go through m_client, with the answers
 * parsed either by a reader passed to call or on a worker by decodeOnWorker. Resume data is
 * encoded on a worker and handed to ResumeSessionService, which owns the files; loadResumeFile
 * reads them back and turns decoding errors into Failure.
 */
#include "features/new_session/engine/services/new_session_service.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/network/api_path.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"
#include "features/new_session/engine/models/record_json.h"
#include "features/new_session/engine/services/resume_session_service.h"
#include "core/utils/worker.h"

#include <exception>
#include <limits>

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

namespace {

// The three local-storage keys that together record which remote data the cache file holds.
const QString localDataVersionKey = u"localDataVersion"_s;
const QString localOffreIdKey = u"localOffreId"_s;
const QString localAccountStateKey = u"localAccountState"_s;

// Decodes a text on a worker with `read`; whatever `read` throws becomes the generic Failure.
template<typename Read>
auto decodeOnWorker(QString text, Read read) -> QCoro::Task<std::invoke_result_t<Read, const QByteArray &>>
{
    // The text is moved into the lambda, so the worker works on its own copy while the calling
    // coroutine is suspended.
    auto decode = [text = std::move(text), read]() { return read(text.toUtf8()); };
    try {
        co_return co_await runOnWorker(std::move(decode));
    } catch (...) {
        network::rethrowAsFailure(std::current_exception());
    }
}

int readCount(const QString &text)
{
    // The count endpoint answers a bare integer. Values below zero, or above the int maximum such
    // as 3000000000, are rejected rather than truncated by the cast below.
    const qint64 count = json::readBareInteger(text);
    if (count < 0 || count > std::numeric_limits<int>::max())
        throw JsonFormatError(u"count out of range"_s);
    return int(count);
}

ModulesResultModel readModules(const QByteArray &text)
{
    // Shared by the server answer and the cache file, so the file must hold exactly the JSON that
    // ModulesResultModel::toJson writes.
    return ModulesResultModel::fromJson(json::parseObject(text));
}

}  // namespace

// The three services are resolved once, at construction.
NewSessionService::NewSessionService()
    : m_storage(locator().get<LocalStorageService>()), m_cache(locator().get<CacheService>()),
      m_resume(locator().get<ResumeSessionService>())
{
}

// --- Module data ---

QCoro::Task<void> NewSessionService::storeRemoteDataVersion()
{
    // The keys are written one after another. If a write throws, the later keys keep their old
    // values and the next check sees a mixed state.
    co_await m_storage->addData(localDataVersionKey, appConstants().remoteDataVersion());
    co_await m_storage->addData(localOffreIdKey, appConstants().remoteOffreId());
    co_await m_storage->addData(localAccountStateKey, appConstants().remoteAccountState());
}

QCoro::Task<bool> NewSessionService::isDataFirstTimeFetched()
{
    const std::optional<QString> version = co_await m_storage->readData(localDataVersionKey);
    const std::optional<QString> offreId = co_await m_storage->readData(localOffreIdKey);
    const std::optional<QString> accountState = co_await m_storage->readData(localAccountStateKey);
    // The data counts as fetched before only when all three keys are present. If even one is
    // missing, as on a first run with empty storage, all three are rewritten and true is returned.
    if (version && offreId && accountState)
        co_return false;
    co_await storeRemoteDataVersion();
    co_return true;
}

QCoro::Task<bool> NewSessionService::islocalAndRemoteDataDifferent()
{
    const std::optional<QString> version = co_await m_storage->readData(localDataVersionKey);
    const std::optional<QString> offreId = co_await m_storage->readData(localOffreIdKey);
    const std::optional<QString> accountState = co_await m_storage->readData(localAccountStateKey);
    // Unlike isDataFirstTimeFetched, a missing key is an error here. Running that check first
    // leaves all three keys stored.
    if (!version || !offreId || !accountState)
        throw Failure::generic(dataVersionNotFound);
    // A single difference counts as different data, for example a changed account state with the
    // same version and offre id.
    if (*version == appConstants().remoteDataVersion() && *offreId == appConstants().remoteOffreId()
        && *accountState == appConstants().remoteAccountState())
        co_return false;
    co_await storeRemoteDataVersion();
    co_return true;
}

QCoro::Task<void> NewSessionService::deleteModulesFromDisk()
{
    // No file means nothing to delete, and the version keys are left alone.
    const bool exists = co_await m_cache->isFileExists();
    if (!exists)
        co_return;
    // The error is held outside the handler because co_await is not allowed inside a catch block,
    // and the key removal below must be awaited.
    std::exception_ptr error;
    try {
        co_await m_cache->deleteData();
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    // The version keys may already name the new data: with the old file still there, the next
    // load must not trust it. Without its version key, the next load starts afresh.
    co_await m_storage->removeData(localDataVersionKey);
    // The caller still gets the original deletion error, now with the version key removed.
    std::rethrow_exception(error);
}

QCoro::Task<ModulesResultModel> NewSessionService::getModulesAndSourcesFromServer()
{
    // Called without a reader, so the raw body text comes back and is decoded below.
    const QString body = co_await m_client.call(ApiCall::get(ApiPath(u"/data")));
    // A malformed body throws inside decodeOnWorker and reaches the caller as a Failure.
    const ModulesResultModel model = co_await decodeOnWorker(body, &readModules);
    // Awaited, so that a later load never finds a file older than the keys it trusts.
    auto encode = [model]() { return QString::fromUtf8(model.toJson()); };
    try {
        // Encoding the model for the cache is also kept off the calling thread.
        const QString cacheText = co_await runOnWorker(std::move(encode));
        co_await m_cache->writeData(cacheText);
    } catch (...) {
        // The load itself has succeeded; the next one finds no file and asks the server.
    }
    // Returned whether or not the cache write succeeded.
    co_return model;
}

QCoro::Task<ModulesResultModel> NewSessionService::readModulesFromDisk()
{
    const QString text = co_await m_cache->readData();
    // Not wrapped by decodeOnWorker, so a JsonFormatError reaches getModulesAndSourcesFromDisk
    // unchanged, where it is caught and the file replaced.
    auto decode = [text]() { return readModules(text.toUtf8()); };
    co_return co_await runOnWorker(std::move(decode));
}

QCoro::Task<ModulesResultModel> NewSessionService::getModulesAndSourcesFromDisk()
{
    const bool exists = co_await m_cache->isFileExists();
    if (!exists)
        co_return co_await getModulesAndSourcesFromServer();
    try {
        co_return co_await readModulesFromDisk();
    } catch (const JsonFormatError &) {
        // Not module data: damaged outside the application.
    } catch (const Failure &failure) {
        // Not UTF-8 text; a file gone meanwhile is reported as it is.
        if (!failure.is(Failure::Kind::unreadableAnswer))
            throw;
    }
    // Replace the damaged file.
    co_await deleteModulesFromDisk();
    co_return co_await getModulesAndSourcesFromServer();
}

// --- Question count and start ---

QCoro::Task<int> NewSessionService::getSessionQuestionsNumber(SessionFilter filter)
{
    // readCount parses the reply, so a count outside 0 to the int maximum fails as a format error
    // instead of being returned.
    co_return co_await m_client.call(ApiCall::post(ApiPath(u"/sessions/questionsnumber"), filter.toJson()), &readCount);
}

QCoro::Task<qint64> NewSessionService::startSession(SessionFilter filter)
{
    ApiCall call = ApiCall::post(ApiPath(u"/sessions/start"), filter.toJson());
    // A back-end error "not_found" is reported with the noQuestionFound message.
    call.errors({network::ErrorMessage{u"not_found"_s, noQuestionFound}});
    // The new session's id is the whole body, a bare integer.
    co_return co_await m_client.call(std::move(call), &json::readBareInteger);
}

// --- Running session ---

QCoro::Task<SessionQuestionsResultModel> NewSessionService::getSessionQuestions(qint64 sessionId)
{
    // The session id is added as a path segment before "/questions".
    const QString body = co_await m_client.call(
        ApiCall::get(ApiPath(u"/sessions").segment(sessionId).append(u"/questions")));
    co_return co_await decodeOnWorker(body, [](const QByteArray &text) {
        return SessionQuestionsResultModel::fromJson(json::parseObject(text));
    });
}

QCoro::Task<bool> NewSessionService::submitAnswers(qint64 sessionId, QList<SessionAnswerModel> answers,
                                                   qint64 readingTotal)
{
    // readingTotal travels as the last path segment, not in the body; the body is the encoded list
    // of answers.
    const ApiPath path = ApiPath(u"/sessions").segment(sessionId).append(u"/answers").segment(readingTotal);
    co_await m_client.call(ApiCall::put(path, encodeRecords(answers)));
    // True once the call returns; a failing call throws instead of giving false.
    co_return true;
}

QCoro::Task<SessionStatisticsModel> NewSessionService::terminateSession(qint64 sessionId)
{
    co_return co_await m_client.call(ApiCall::post(ApiPath(u"/sessions").segment(sessionId).append(u"/terminate")),
                                     [](const QString &text) {
                                         // Parsed by the reader passed to call, not on a worker.
                                         return SessionStatisticsModel::fromJson(json::parseObject(text.toUtf8()));
                                     });
}

QCoro::Task<void> NewSessionService::checkAuthentication()
{
    // The body is ignored: the call completing without throwing is the whole result.
    co_await m_client.call(ApiCall::get(ApiPath(u"/token/istokenalive")));
}

// --- Resume data ---

QCoro::Task<void> NewSessionService::saveResumeSessionData(qint64 sessionId, int lastPage, bool isLastQuestionAnswered,
                                                           QList<UserInteractionModel> userInteractions,
                                                           QList<SessionAnswerModel> userAnswers,
                                                           QList<DurationReadingCasCliniquesTextsModel> readingDurations,
                                                           QList<qint64> questionsAnswered)
{
    // The lists are captured by value, which gives the snapshot the header promises. All four
    // encodings run in one worker task.
    auto encode = [=]() {
        return ResumeSessionService::Files{encodeRecords(userInteractions), encodeRecords(userAnswers),
                                           encodeRecords(readingDurations), encodeIntegers(questionsAnswered)};
    };
    ResumeSessionService::Files files = co_await runOnWorker(std::move(encode));
    // The resume service writes the files and the three keys under its own lock.
    co_await m_resume->saveResumeData(sessionId, lastPage, isLastQuestionAnswered, std::move(files));
}

template<typename T>
QCoro::Task<QList<T>> NewSessionService::loadResumeFile(QString file)
{
    // A missing or unreadable file has already become Failure "File not found" here, before any
    // decoding.
    const QByteArray text = co_await m_resume->readDataFromLocalFile(file);
    auto decode = [text]() {
        const QJsonArray array = json::parseArray(text);
        // The answered-question list is a plain array of integers; every other resume file holds
        // records.
        if constexpr (std::is_same_v<T, qint64>)
            return json::toInt64List(array, "question id"_L1);
        else
            return decodeRecords<T>(array);
    };
    // Parse and record errors become the generic Failure, the "Une erreur est survenue" of the
    // header.
    try {
        co_return co_await runOnWorker(std::move(decode));
    } catch (...) {
        network::rethrowAsFailure(std::current_exception());
    }
}

QCoro::Task<QList<UserInteractionModel>> NewSessionService::getResumeSessionUserInteractionsData()
{
    // Returns the template's task directly without co_await, so this is a plain function. The file
    // path is copied into the coroutine's QString parameter.
    return loadResumeFile<UserInteractionModel>(ResumeSessionService::userInteractionsFile());
}

QCoro::Task<QList<SessionAnswerModel>> NewSessionService::getResumeSessionUserAnswersData()
{
    return loadResumeFile<SessionAnswerModel>(ResumeSessionService::userAnswersFile());
}

QCoro::Task<QList<DurationReadingCasCliniquesTextsModel>>
NewSessionService::getResumeSessionDurationReadingCasCliniquesTextsData()
{
    return loadResumeFile<DurationReadingCasCliniquesTextsModel>(
        ResumeSessionService::durationReadingCasCliniquesTextsFile());
}

QCoro::Task<QList<qint64>> NewSessionService::getResumeSessionQuestionsAnsweredData()
{
    return loadResumeFile<qint64>(ResumeSessionService::questionsAnsweredFile());
}
