// The favourite-list record: its strict reader as a table, its shared objects, and the name a
// list row shows.
#include "core/models/list_model.h"
#include "core/utils/json.h"
#include "core/models/favourite_lists_model.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The name becomes the instance name through the lambda at the end of the instantiation.
struct ReadCase
{
    const char *name;
    const char *json;
    std::optional<ListModel> expected;  // nullopt: the read fails
};

class ListModelRead : public ::testing::TestWithParam<ReadCase>
{};

// A case with no expected list must throw JsonFormatError; any other case must read equal to it.
TEST_P(ListModelRead, ReadsTheFourKeysStrictly)
{
    const ReadCase &c = GetParam();
    const QJsonObject object = json::parseObject(QByteArray(c.json));
    if (!c.expected) {
        EXPECT_THROW(ListModel::fromJson(object), JsonFormatError);
        return;
    }
    const ListModel list = ListModel::fromJson(object);
    EXPECT_EQ(list, *c.expected);
}

// questionTotal must be present and an integer, but its value is not kept: a total of 5 with one
// question reads fine. The name is kept untrimmed and unknown keys are skipped.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListModelRead,
    ::testing::Values(
        ReadCase{"complete", R"({"id":7,"name":"Cardio","questionTotal":2,"questions":[12,5]})",
                 ListModel(7, QStringLiteral("Cardio"), {12, 5})},
        ReadCase{"noQuestion", R"({"id":8,"name":" à revoir ","questionTotal":0,"questions":[]})",
                 ListModel(8, QStringLiteral(" à revoir "), {})},
        ReadCase{"totalNotKeptEvenWhenWrong", R"({"id":9,"name":"x","questionTotal":5,"questions":[1]})",
                 ListModel(9, QStringLiteral("x"), {1})},
        ReadCase{"extraKeyIgnored", R"({"id":1,"name":"a","questionTotal":0,"questions":[],"owner":"x"})",
                 ListModel(1, QStringLiteral("a"), {})},
        ReadCase{"missingTotal", R"({"id":1,"name":"a","questions":[]})", std::nullopt},
        ReadCase{"fractionalTotal", R"({"id":1,"name":"a","questionTotal":1.5,"questions":[]})", std::nullopt},
        ReadCase{"textTotal", R"({"id":1,"name":"a","questionTotal":"1","questions":[]})", std::nullopt},
        ReadCase{"missingId", R"({"name":"a","questionTotal":0,"questions":[]})", std::nullopt},
        ReadCase{"textId", R"({"id":"1","name":"a","questionTotal":0,"questions":[]})", std::nullopt},
        ReadCase{"nullName", R"({"id":1,"name":null,"questionTotal":0,"questions":[]})", std::nullopt},
        ReadCase{"numberName", R"({"id":1,"name":3,"questionTotal":0,"questions":[]})", std::nullopt},
        ReadCase{"questionsNotArray", R"({"id":1,"name":"a","questionTotal":0,"questions":{}})", std::nullopt},
        ReadCase{"questionNotInteger", R"({"id":1,"name":"a","questionTotal":0,"questions":["1"]})", std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Copies share one underlying list object, so changes made through one copy show through the
// other, while equality compares contents and isSameObject compares identity.
TEST(ListModelObject, CopiesAreOneListObject)
{
    ListModel card = ListModel::fromJson(json::parseObject(R"({"id":1,"name":"a","questionTotal":1,"questions":[4]})"));
    const ListModel adopted = card;
    // questions() gives write access to the shared list, so this append is visible through the
    // adopted copy.
    card.questions().append(9);
    card.setName(QStringLiteral("b"));
    EXPECT_EQ(adopted.questions(), (QList<qint64>{4, 9}));
    EXPECT_EQ(adopted.name(), QStringLiteral("b"));
    EXPECT_TRUE(adopted.isSameObject(card));

    // The same contents read again compare equal but form a separate object.
    const ListModel read = ListModel::fromJson(
        json::parseObject(R"({"id":1,"name":"b","questionTotal":2,"questions":[4,9]})"));
    EXPECT_EQ(read, card) << "equal contents";
    EXPECT_FALSE(read.isSameObject(card)) << "each read makes a new object";
}

TEST(ListRowName, IsTrimmedAndCapitalisedAndAnEmptyNameShowsEmpty)
{
    // Display names are trimmed, then their first letter is upper-cased.
    EXPECT_EQ(FavouriteListsModel::displayName(QStringLiteral("  cardiologie ")), QStringLiteral("Cardiologie"));
    EXPECT_EQ(FavouriteListsModel::displayName(QStringLiteral("écg")), QStringLiteral("Écg"));
    // Text made only of spaces, like a null name, shows as an empty string.
    EXPECT_EQ(FavouriteListsModel::displayName(QStringLiteral("   ")), QString());
    EXPECT_EQ(FavouriteListsModel::displayName(QString()), QString());
}

}  // namespace
