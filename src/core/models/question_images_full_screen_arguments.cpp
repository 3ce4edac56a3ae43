/*
 * Packs the full-screen image viewer's three arguments into a QVariantMap for the navigator and
 * reads them back strictly. toVariantMap writes the shared initialIndex and questionId keys plus a
 * local imageNames key, and fromVariantMap reads the same three keys through the routearguments
 * readers.
 */
#include "core/models/question_images_full_screen_arguments.h"

#include "core/models/route_argument_fields.h"

namespace {
const QString imageNamesKey = QStringLiteral("imageNames");
}  // namespace

QuestionImagesFullScreenArguments::QuestionImagesFullScreenArguments(int initialIndex, int questionId,
                                                                     QStringList imageNames)
    : m_initialIndex(initialIndex), m_questionId(questionId), m_imageNames(std::move(imageNames))
{
}

QVariantMap QuestionImagesFullScreenArguments::toVariantMap() const
{
    return {{routearguments::initialIndexKey, m_initialIndex},
            {routearguments::questionIdKey, m_questionId},
            {imageNamesKey, m_imageNames}};
}

std::optional<QuestionImagesFullScreenArguments> QuestionImagesFullScreenArguments::fromVariantMap(const QVariantMap &map)
{
    const std::optional<int> initialIndex = routearguments::integerField(map, routearguments::initialIndexKey);
    const std::optional<int> questionId = routearguments::integerField(map, routearguments::questionIdKey);
    std::optional<QStringList> imageNames = routearguments::textListField(map, imageNamesKey);
    // All three fields are read before this check, so any one that is missing or mistyped gives
    // none; a name list with even one non-text element fails too.
    if (!initialIndex || !questionId || !imageNames)
        return std::nullopt;
    return QuestionImagesFullScreenArguments(*initialIndex, *questionId, std::move(*imageNames));
}
