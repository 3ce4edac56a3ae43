/*
 * Base of the question screen services: the constructor takes the encryption service, the
 * unauthorized-user service and the secure store from the locator, and getQuestions runs a GET
 * through the client and parses its body with readQuestionArray.
 */
#include "core/services/question_screen_service.h"

#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

QuestionScreenService::QuestionScreenService()
    : m_client(locator().get<EncryptionService>(), locator().get<UnauthorizedUserService>()),
      m_storage(locator().get<LocalStorageService>())
{
}

QCoro::Task<void> QuestionScreenService::setGestureAlreadySeenToTrue()
{
    co_await m_storage->addData(QStringLiteral("isGestureAlreadySeen"), QStringLiteral("1"));
}

QCoro::Task<QList<QuestionModel>> QuestionScreenService::getQuestions(QString path)
{
    co_return co_await m_client.call(network::ApiCall::get(std::move(path)), &readQuestionArray);
}

QList<QuestionModel> readQuestionArray(const QString &text)
{
    // The body is read as UTF-8, and each element of the array goes through
    // QuestionModel::fromJson.
    return json::readList<QuestionModel>(json::parseArray(text.toUtf8()), &QuestionModel::fromJson);
}
