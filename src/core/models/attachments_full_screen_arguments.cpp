/*
 * Converts the full-screen photo arguments to and from the map a route carries, under the shared
 * route-argument keys, so the opened screen rebuilds the values its caller passed.
 */
#include "core/models/attachments_full_screen_arguments.h"

#include "core/models/route_argument_fields.h"

AttachmentsFullScreenArguments::AttachmentsFullScreenArguments(int initialIndex, int questionId)
    : m_initialIndex(initialIndex), m_questionId(questionId)
{
}

QVariantMap AttachmentsFullScreenArguments::toVariantMap() const
{
    return {{routearguments::initialIndexKey, m_initialIndex}, {routearguments::questionIdKey, m_questionId}};
}

std::optional<AttachmentsFullScreenArguments> AttachmentsFullScreenArguments::fromVariantMap(const QVariantMap &map)
{
    const std::optional<int> initialIndex = routearguments::integerField(map, routearguments::initialIndexKey);
    const std::optional<int> questionId = routearguments::integerField(map, routearguments::questionIdKey);
    // Both fields are read before either is checked; one missing or non-integer field drops the
    // whole result.
    if (!initialIndex || !questionId)
        return std::nullopt;
    return AttachmentsFullScreenArguments(*initialIndex, *questionId);
}
