// The application information the home screen loads each time it opens.
#include "backend/backend_context.h"

namespace {

// Builds one JSON object from the caller's application record and account. The evaluation banner
// text is sent only when hasReducedAccess() is true, and an empty string otherwise. A missing
// expiration date goes out as JSON null rather than being left out.
BackendReply applicationInfo(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    const ApplicationInfo &app = caller->application;
    const BackendAccount &account = caller.account();
    return BackendReply::json({
        {QStringLiteral("dataVersion"), app.dataVersion},
        {QStringLiteral("offreId"), account.offreId},
        {QStringLiteral("minWindowsVersion"), app.minWindowsVersion},
        {QStringLiteral("minIOSVersion"), app.minIOSVersion},
        {QStringLiteral("minAndroidVersion"), app.minAndroidVersion},
        {QStringLiteral("myAccountInfo"),
         QJsonObject{{QStringLiteral("bannerDescription"),
                      account.hasReducedAccess() ? app.evaluationBanner : QString()},
                     {QStringLiteral("state"), account.accountState},
                     {QStringLiteral("expirationDate"), jsonTextOrNull(account.expirationDate)},
                     {QStringLiteral("profileInfosValidate"), account.profileComplete}}},
        {QStringLiteral("userInfo"), QJsonObject{{QStringLiteral("id"), account.id},
                                                 {QStringLiteral("firstName"), account.firstName},
                                                 {QStringLiteral("lastName"), account.lastName}}},
    });
}

}  // namespace

void registerHomeRoutes(BackendContext &context)
{
    // A GET on this path behind the same key-and-token guard as the other signed-in calls, so only
    // calls that pass it reach applicationInfo.
    context.get("/appconfiguration/appinfos", Guard::xKeyAndToken, context.bound(applicationInfo));
}
