#include "core/models/attachments_full_screen_arguments.h"

#include "core/models/route_argument_fields.h"

namespace {
const QString initialIndexKey = QStringLiteral("initialIndex");
const QString questionIdKey = QStringLiteral("questionId");
}  // namespace

AttachmentsFullScreenArguments::AttachmentsFullScreenArguments(int initialIndex, int questionId)
    : m_initialIndex(initialIndex), m_questionId(questionId)
{
}

QVariantMap AttachmentsFullScreenArguments::toVariantMap() const
{
    return {{initialIndexKey, m_initialIndex}, {questionIdKey, m_questionId}};
}

std::optional<AttachmentsFullScreenArguments>
AttachmentsFullScreenArguments::fromVariantMap(const QVariantMap &map)
{
    const std::optional<int> initialIndex = routearguments::integerField(map, initialIndexKey);
    const std::optional<int> questionId = routearguments::integerField(map, questionIdKey);
    if (!initialIndex || !questionId)
        return std::nullopt;
    return AttachmentsFullScreenArguments(*initialIndex, *questionId);
}
