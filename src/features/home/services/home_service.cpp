/*
 * Wraps an ApiClient, built with the encryption and unauthorized-user services, for the home
 * route's one request. getRemoteAppInfo sends the GET marked unexpected and, on phones only, hooks
 * an error-answer handler that records the server's answer with the crash reporter before the call
 * fails. It then parses the answer text into the model. resetData hands the wipe to the
 * unauthorized-user service's sign-out.
 */
#include "features/home/services/home_service.h"

#include "core/phone/crash_reports/crash_reporter.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

HomeService::HomeService(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser,
                         CrashReporter *crashReporter)
    : m_client(encryption, unauthorizedUser), m_unauthorizedUser(unauthorizedUser), m_crashReporter(crashReporter)
{
}

HomeService::HomeService()
    : HomeService(locator().get<EncryptionService>(), locator().get<UnauthorizedUserService>(),
                  locator().get<CrashReporter>())
{
}

QCoro::Task<RemoteAppInfoModel> HomeService::getRemoteAppInfo()
{
    network::ApiCall call = network::ApiCall::get(QStringLiteral("/appconfiguration/appinfos")).unexpected();
    if (PlatformInfo::isPhone())
        call.onErrorAnswer([this](network::ApiResponse response) { return reportErrorAnswer(std::move(response)); });
    // The parser turns the answer text into UTF-8, parses it as a JSON object, then builds the
    // model from it.
    co_return co_await m_client.call(std::move(call), [](const QString &text) {
        return RemoteAppInfoModel::fromJson(json::parseObject(text.toUtf8()));
    });
}

QCoro::Task<void> HomeService::reportErrorAnswer(network::ApiResponse response)
{
    // A body that is not JSON is not reported: the call fails as an unreadable answer.
    const QJsonDocument body = json::parseDocument(response.text().toUtf8());
    // The body is re-serialised in compact form, so the report carries the answer as one line.
    co_await m_crashReporter->recordFatalError(QStringLiteral("Error occurred on app start (Home view)"),
                                               QStringLiteral("HomeService::getRemoteAppInfo"),
                                               QStringLiteral("Server response : ")
                                                   + QString::fromUtf8(body.toJson(QJsonDocument::Compact)));
}

QCoro::Task<void> HomeService::resetData()
{
    // The reset is exactly the sign-out path, with nothing specific to the home route.
    co_await m_unauthorizedUser->logOutUser();
}
