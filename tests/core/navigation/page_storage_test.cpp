/*
 * Checks a keyed store of page data: each key holds one value, which can be read untyped as a
 * variant or as a given type. Each write emits written with its key. update applies a function to
 * the stored value, or to a default-built one when the key has none.
 */
#include "core/navigation/page_storage.h"

#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Record
{
    int opened = 0;
    QStringList names;
};

}  // namespace

// Registers Record with Qt's meta-type system so it can be held in a QVariant, which the typed
// write and read below go through.
Q_DECLARE_METATYPE(Record)

namespace {

TEST(PageStorageTest, KeepsOneValueAKeyAndAnnouncesEveryWrite)
{
    PageStorage storage;
    QSignalSpy written(&storage, &PageStorage::written);
    EXPECT_FALSE(storage.readState(QStringLiteral("question/1")).isValid());
    // A missing key gives an invalid variant from readState and an empty result from the typed
    // read.
    EXPECT_FALSE(storage.read<Record>(QStringLiteral("question/1")));

    storage.write(QStringLiteral("question/1"), Record{1, {QStringLiteral("a.png")}});
    storage.writeState(QStringLiteral("page/0"), 3.5);
    ASSERT_EQ(written.count(), 2);
    EXPECT_EQ(written.at(0).at(0).toString(), QStringLiteral("question/1"));
    EXPECT_EQ(storage.read<Record>(QStringLiteral("question/1"))->names, QStringList{QStringLiteral("a.png")});
    EXPECT_EQ(storage.readState(QStringLiteral("page/0")).toDouble(), 3.5);
    // A value of another type is no value of this one.
    EXPECT_FALSE(storage.read<Record>(QStringLiteral("page/0")));
    // The count covers both keys whatever type each one holds.
    EXPECT_EQ(storage.count(), 2);
}

TEST(PageStorageTest, AnUpdateStartsFromTheFiledValueOrADefaultOne)
{
    PageStorage storage;
    const auto open = [](Record &record) { ++record.opened; };
    // The first update finds nothing under the key and starts from Record{}, with opened 0, giving
    // 1. The second starts from the stored 1, giving 2.
    storage.update<Record>(QStringLiteral("question/2"), open);
    storage.update<Record>(QStringLiteral("question/2"), open);
    EXPECT_EQ(storage.read<Record>(QStringLiteral("question/2"))->opened, 2);
    // An update files its value under its own key only.
    EXPECT_FALSE(storage.contains(QStringLiteral("question/3")));
}

}  // namespace
