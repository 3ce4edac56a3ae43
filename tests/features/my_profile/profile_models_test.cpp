// The profile's answer models: strict reading, nulls, and writers that keep the key order.
#include "core/utils/json.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "features/my_profile/models/profile_info_model.h"
#include "features/my_profile/models/profile_settings_model.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Every profile needs these four lists; the tests wrap them in braces or append them to other
// keys.
const QByteArray lists = R"("faculties":[{"id":1,"name":"Alger"}],"wilayas":[{"id":16,"name":"Alger"}],)"
                         R"("countries":[{"id":1,"code":"DZ","name":"Algérie"}],"levels":["ND","Premiere"])";
}

TEST(ProfileModels, ProfileWithoutValuesReadsAsNullsAndWritesBackInOrder)
{
    // Only the lists are given, so each personal field reads as absent.
    const ProfileInfoModel profile = ProfileInfoModel::fromJson(json::parseObject("{" + lists + "}"));
    EXPECT_EQ(profile.firstName, std::nullopt);
    EXPECT_EQ(profile.countryId, std::nullopt);
    EXPECT_EQ(profile.level, std::nullopt);
    EXPECT_EQ(profile.countries.first().code, u"DZ"_s);
    // The seven personal keys are written first, in fixed order and as null, then the lists
    // unchanged.
    EXPECT_EQ(profile.toJson(), R"({"firstName":null,"lastName":null,"phoneNumber":null,"countryId":null,)"
                                R"("wilayaId":null,"facultyId":null,"level":null,)"
                                    + lists + "}");
    EXPECT_EQ(ProfileInfoModel::fromJson(json::parseObject(profile.toJson())), profile);
}

TEST(ProfileModels, MalformedProfilesAreRefused)
{
    // Refused in turn: levels missing, levels not a list, a faculty that is a bare number, a
    // country without a code, and a country id given as a string.
    for (const QByteArray &body :
         {QByteArray(R"({"faculties":[],"wilayas":[],"countries":[]})"),
          QByteArray(R"({"faculties":[],"wilayas":[],"countries":[],"levels":"ND"})"),
          QByteArray(R"({"faculties":[1],"wilayas":[],"countries":[],"levels":[]})"),
          QByteArray(R"({"faculties":[],"wilayas":[],"countries":[{"id":1,"name":"X"}],"levels":[]})"),
          QByteArray("{\"countryId\":\"1\"," + lists + "}")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_THROW(ProfileInfoModel::fromJson(json::parseObject(body)), JsonFormatError);
    }
}

TEST(ProfileModels, SettingsAreStrict)
{
    const ProfileSettingsModel settings = ProfileSettingsModel::fromJson(
        json::parseObject(R"({"warningTimeAt":90,"hideQuestionType":true})"));
    EXPECT_EQ(settings, (ProfileSettingsModel{90, true}));
    EXPECT_EQ(settings.toJson(), R"({"warningTimeAt":90,"hideQuestionType":true})");
    // A missing hideQuestionType is an error, not a default.
    EXPECT_THROW(ProfileSettingsModel::fromJson(json::parseObject(R"({"warningTimeAt":90})")), JsonFormatError);
}

TEST(ProfileModels, PasswordChangeArgumentsTravelAsAMap)
{
    const MyProfileChangePasswordViewArguments fromLink{false, u"1234"_s};
    EXPECT_EQ(MyProfileChangePasswordViewArguments::fromVariantMap(fromLink.toVariantMap()), fromLink);
    const MyProfileChangePasswordViewArguments fromPage{true, std::nullopt};
    // An absent code is left out of the map rather than written as null.
    EXPECT_FALSE(fromPage.toVariantMap().contains(u"code"_s));
    EXPECT_EQ(MyProfileChangePasswordViewArguments::fromVariantMap(fromPage.toVariantMap()), fromPage);
}
