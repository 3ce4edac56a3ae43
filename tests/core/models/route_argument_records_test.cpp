/*
 * Checks that the two route argument records survive a round trip through the QVariantMap the
 * navigator carries. It also checks that they accept the loosely typed values a QML JavaScript
 * object hands over, and that they reject maps with a missing or mistyped field. In the refusal
 * table, each case damages one key of a valid map. Both records are then parsed from that map, and
 * the attachments record reads only the index and question keys.
 */
#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/question_images_full_screen_arguments.h"

#include <gtest/gtest.h>

namespace {

// These are the keys the records read. They must be spelled exactly as in the records' own maps,
// or every lookup misses.
const QString initialIndex = QStringLiteral("initialIndex");
const QString questionId = QStringLiteral("questionId");
const QString imageNames = QStringLiteral("imageNames");

TEST(RouteArgumentRecords, RoundTripThroughTheNavigatorsMap)
{
    const AttachmentsFullScreenArguments attachments(3, 1204);
    EXPECT_EQ(AttachmentsFullScreenArguments::fromVariantMap(attachments.toVariantMap()), attachments);
    // The names are given out of order, so an equal round trip also shows that their order is
    // kept: b.png stays before a.png.
    const QuestionImagesFullScreenArguments images(1, 1204, {QStringLiteral("b.png"), QStringLiteral("a.png")});
    EXPECT_EQ(QuestionImagesFullScreenArguments::fromVariantMap(images.toVariantMap()), images);
}

TEST(RouteArgumentRecords, ReadWhatQmlHandsOver)
{
    // A JavaScript object arrives with numbers as doubles and arrays as variant lists.
    const QVariantMap fromQml{{initialIndex, 2.0},
                              {questionId, 77.0},
                              {imageNames, QVariantList{QStringLiteral("a.png")}}};
    EXPECT_EQ(QuestionImagesFullScreenArguments::fromVariantMap(fromQml),
              QuestionImagesFullScreenArguments(2, 77, {QStringLiteral("a.png")}));
    // The same map also yields an attachments record, so an extra key such as imageNames is
    // expected to be ignored rather than refused.
    EXPECT_EQ(AttachmentsFullScreenArguments::fromVariantMap(fromQml), AttachmentsFullScreenArguments(2, 77));
}

TEST(RouteArgumentRecords, RefuseMissingFieldsAndOtherTypes)
{
    // An empty QStringList counts as valid image names, so each case below breaks exactly one
    // field of an otherwise accepted map.
    const QVariantMap valid{{initialIndex, 0}, {questionId, 5}, {imageNames, QStringList()}};
    struct Case
    {
        const char *label;
        QString key;
        QVariant value;  // invalid: the key is removed
        // The last three cases damage only imageNames, which the attachments record never reads,
        // so it should still be accepted for them.
        bool attachmentsRefused;
    };
    const Case cases[] = {
        {"no index", initialIndex, {}, true},
        {"no question", questionId, {}, true},
        {"index as text", initialIndex, QStringLiteral("0"), true},
        {"fractional question", questionId, 5.5, true},
        {"question beyond int", questionId, 1e12, true},
        {"null index", initialIndex, QVariant::fromValue(nullptr), true},
        {"no image names", imageNames, {}, false},
        {"image names as text", imageNames, QStringLiteral("a.png"), false},
        {"image name as number", imageNames, QVariantList{QStringLiteral("a.png"), 3}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QVariantMap map = valid;
        // An invalid QVariant stands for a removed key; any other value overwrites the valid one
        // under the same key.
        if (c.value.isValid())
            map.insert(c.key, c.value);
        else
            map.remove(c.key);
        // The images record needs all three fields, so every case, including the image-name ones,
        // is expected to refuse it.
        EXPECT_EQ(QuestionImagesFullScreenArguments::fromVariantMap(map), std::nullopt);
        EXPECT_EQ(AttachmentsFullScreenArguments::fromVariantMap(map).has_value(), !c.attachmentsRefused);
    }
}

}  // namespace
