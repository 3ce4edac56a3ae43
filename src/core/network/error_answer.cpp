/*
 * Reads the body as UTF-8 JSON and returns its "errorKey" only when that value is text.
 */
#include "core/network/error_answer.h"

#include "core/utils/json.h"

namespace network {

std::optional<QString> errorKeyOf(const QString &body)
{
    const QJsonValue key = json::parseObject(body.toUtf8()).value(QLatin1StringView("errorKey"));
    return key.isString() ? std::optional<QString>(key.toString()) : std::nullopt;
}

}  // namespace network
