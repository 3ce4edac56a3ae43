// The account page and the profile picture addresses.
#include "backend/backend_context.h"

namespace {

BackendReply accountInfo(BackendContext &context, const BackendCall &call)
{
    const auto caller = context.caller(call);
    const ApplicationInfo &app = caller->application;
    const BackendAccount &account = caller.account();
    return BackendReply::json({
        {QStringLiteral("description"),
         account.hasReducedAccess() ? app.reducedAccessDescription : app.fullAccessDescription},
        {QStringLiteral("state"), account.accountState},
        {QStringLiteral("phoneNumber"), app.supportPhoneNumber},
        {QStringLiteral("expirationDate"), jsonTextOrNull(account.expirationDate)},
    });
}

// "?logo=true": the menu's small avatar; "?logo=false": the profile pages' picture.
BackendReply profilePicture(BackendContext &context, const BackendCall &call)
{
    const auto logo = call.queryValue("logo");
    if (logo != QLatin1StringView("true") && logo != QLatin1StringView("false"))
        return invalidRequest();
    std::optional<ProfilePicture> picture = context.caller(call).account().picture;
    if (!picture)
        return BackendReply::error(404, "picture_not_found");
    // Read from its file outside the lock.
    QByteArray bytes = (*logo == QLatin1StringView("true") ? picture->logo : picture->full).read();
    if (bytes.isEmpty())
        return BackendReply::error(500, "internal_error");
    return BackendReply::bytes(std::move(bytes), picture->contentType.toStdString());
}

}  // namespace

void registerAccountRoutes(BackendContext &context)
{
    context.get("/moncompte", Guard::xKeyAndToken, context.bound(accountInfo));
    // The image cache fetches the picture with the bearer token alone, without an X-Key.
    context.get("/profile/profilepicture", Guard::tokenOnly, context.bound(profilePicture));
}
