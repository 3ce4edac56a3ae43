// The device token that phones and tablets register for push notifications.
#include "backend/backend_context.h"

void registerNotificationRoutes(BackendContext &context)
{
    context.post("/notification/setdevicetoken", Guard::xKeyAndToken, [&context](const BackendCall &call) {
        const auto token = call.jsonText(QLatin1StringView("token"));
        if (!token || token->isEmpty())
            return invalidRequest();
        context.caller(call).account().deviceToken = *token;
        return BackendReply::ok();
    });
}
