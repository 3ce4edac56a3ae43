/*
 * Reads and writes the profile answer and its three choice types as JSON. Country, Wilaya and
 * Faculty require every field. ProfileInfoModel reads its single fields as optional and its four
 * lists as required. toJson writes the same keys fromJson reads.
 */
#include "features/my_profile/models/profile_info_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

Country Country::fromJson(const QJsonObject &json)
{
    // All three fields are required, so a country without a code or name does not parse.
    return {json::requireInt64(json, "id"_L1), json::requireString(json, "code"_L1),
            json::requireString(json, "name"_L1)};
}

QByteArray Country::toJson() const
{
    return json::ObjectWriter().add("id"_L1, id).add("code"_L1, code).add("name"_L1, name).toJson();
}

Wilaya Wilaya::fromJson(const QJsonObject &json)
{
    return {json::requireInt64(json, "id"_L1), json::requireString(json, "name"_L1)};
}

QByteArray Wilaya::toJson() const
{
    return json::ObjectWriter().add("id"_L1, id).add("name"_L1, name).toJson();
}

Faculty Faculty::fromJson(const QJsonObject &json)
{
    return {json::requireInt64(json, "id"_L1), json::requireString(json, "name"_L1)};
}

QByteArray Faculty::toJson() const
{
    return json::ObjectWriter().add("id"_L1, id).add("name"_L1, name).toJson();
}

ProfileInfoModel ProfileInfoModel::fromJson(const QJsonObject &json)
{
    ProfileInfoModel model;
    // A missing single field stays nullopt rather than failing the parse.
    model.firstName = json::optionalString(json, "firstName"_L1);
    model.lastName = json::optionalString(json, "lastName"_L1);
    model.phoneNumber = json::optionalString(json, "phoneNumber"_L1);
    model.countryId = json::optionalInt64(json, "countryId"_L1);
    model.wilayaId = json::optionalInt64(json, "wilayaId"_L1);
    model.facultyId = json::optionalInt64(json, "facultyId"_L1);
    model.level = json::optionalString(json, "level"_L1);
    // Each entry is read by its type's own fromJson.
    model.faculties = json::requireList<Faculty>(json, "faculties"_L1, &Faculty::fromJson);
    model.wilayas = json::requireList<Wilaya>(json, "wilayas"_L1, &Wilaya::fromJson);
    model.countries = json::requireList<Country>(json, "countries"_L1, &Country::fromJson);
    model.levels = json::requireStringList(json, "levels"_L1);
    return model;
}

QByteArray ProfileInfoModel::toJson() const
{
    // Each list is encoded by its type's toJson and inserted raw, so entries stay objects rather
    // than quoted text.
    return json::ObjectWriter()
        .addOptional("firstName"_L1, firstName)
        .addOptional("lastName"_L1, lastName)
        .addOptional("phoneNumber"_L1, phoneNumber)
        .addOptional("countryId"_L1, countryId)
        .addOptional("wilayaId"_L1, wilayaId)
        .addOptional("facultyId"_L1, facultyId)
        .addOptional("level"_L1, level)
        .addRaw("faculties"_L1, json::encodeList(faculties, [](const Faculty &f) { return f.toJson(); }))
        .addRaw("wilayas"_L1, json::encodeList(wilayas, [](const Wilaya &w) { return w.toJson(); }))
        .addRaw("countries"_L1, json::encodeList(countries, [](const Country &c) { return c.toJson(); }))
        .addStringList("levels"_L1, levels)
        .toJson();
}
