/*
 * Converts the application information JSON to and from its three structs. fromJson reads every
 * field through the json helpers and builds the nested account and user parts from their own
 * objects. toJson writes back exactly the keys fromJson reads, using the same names, so the two
 * directions stay in step. Only expirationDate may be missing. Every other field is read with a
 * require helper.
 */
#include "features/home/models/remote_app_info_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

MyAccountInfo MyAccountInfo::fromJson(const QJsonObject &json)
{
    MyAccountInfo info;
    info.bannerDescription = json::requireString(json, "bannerDescription"_L1);
    info.state = json::requireString(json, "state"_L1);
    // An absent key stays nullopt, and toJson writes it through addOptional to match.
    info.expirationDate = json::optionalString(json, "expirationDate"_L1);
    info.profileInfosValidate = json::requireBool(json, "profileInfosValidate"_L1);
    return info;
}

QByteArray MyAccountInfo::toJson() const
{
    return json::ObjectWriter()
        .add("bannerDescription"_L1, bannerDescription)
        .add("state"_L1, state)
        .addOptional("expirationDate"_L1, expirationDate)
        .add("profileInfosValidate"_L1, profileInfosValidate)
        .toJson();
}

UserInfo UserInfo::fromJson(const QJsonObject &json)
{
    UserInfo info;
    info.id = json::requireString(json, "id"_L1);
    info.firstName = json::requireString(json, "firstName"_L1);
    info.lastName = json::requireString(json, "lastName"_L1);
    return info;
}

QByteArray UserInfo::toJson() const
{
    return json::ObjectWriter().add("id"_L1, id).add("firstName"_L1, firstName).add("lastName"_L1, lastName).toJson();
}

RemoteAppInfoModel RemoteAppInfoModel::fromJson(const QJsonObject &json)
{
    RemoteAppInfoModel model;
    // Both ids are read as 64-bit integers; HomeController publishes them as decimal text.
    model.dataVersion = json::requireInt64(json, "dataVersion"_L1);
    model.offreId = json::requireInt64(json, "offreId"_L1);
    model.minWindowsVersion = json::requireString(json, "minWindowsVersion"_L1);
    model.minIOSVersion = json::requireString(json, "minIOSVersion"_L1);
    model.minAndroidVersion = json::requireString(json, "minAndroidVersion"_L1);
    // The nested objects are required objects and are each parsed by their own fromJson.
    model.myAccountInfo = MyAccountInfo::fromJson(json::requireObject(json, "myAccountInfo"_L1));
    model.userInfo = UserInfo::fromJson(json::requireObject(json, "userInfo"_L1));
    return model;
}

QByteArray RemoteAppInfoModel::toJson() const
{
    return json::ObjectWriter()
        .add("dataVersion"_L1, dataVersion)
        .add("offreId"_L1, offreId)
        .add("minWindowsVersion"_L1, minWindowsVersion)
        .add("minIOSVersion"_L1, minIOSVersion)
        .add("minAndroidVersion"_L1, minAndroidVersion)
        .addRaw("myAccountInfo"_L1, myAccountInfo.toJson())
        .addRaw("userInfo"_L1, userInfo.toJson())
        .toJson();
}
