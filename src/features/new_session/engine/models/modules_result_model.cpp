/*
 * Converts the module data records to and from JSON. Each reader requires every key and decodes
 * nested arrays element by element through the element type's fromJson. Each writer uses
 * ObjectWriter and inserts nested arrays as raw JSON from encodeRecords or encodeIntegers.
 */
#include "features/new_session/engine/models/modules_result_model.h"

#include "features/new_session/engine/models/record_json.h"

using namespace Qt::StringLiterals;

CourseModel CourseModel::fromJson(const QJsonObject &json)
{
    return {json::requireInt64(json, "id"_L1), json::requireInt64(json, "moduleId"_L1),
            json::requireString(json, "name"_L1)};
}

QByteArray CourseModel::toJson() const
{
    return json::ObjectWriter().add("id"_L1, id).add("moduleId"_L1, moduleId).add("name"_L1, name).toJson();
}

ModuleModel ModuleModel::fromJson(const QJsonObject &json)
{
    // The courses array is decoded by requireList, which calls CourseModel::fromJson on each
    // element.
    return {json::requireInt64(json, "id"_L1), json::requireString(json, "name"_L1),
            json::requireList<CourseModel>(json, "courses"_L1, &CourseModel::fromJson)};
}

QByteArray ModuleModel::toJson() const
{
    return json::ObjectWriter()
        .add("id"_L1, id)
        .add("name"_L1, name)
        .addRaw("courses"_L1, encodeRecords(courses))
        .toJson();
}

SourceModel SourceModel::fromJson(const QJsonObject &json)
{
    return {json::requireInt64(json, "id"_L1), json::requireString(json, "name"_L1)};
}

QByteArray SourceModel::toJson() const
{
    return json::ObjectWriter().add("id"_L1, id).add("name"_L1, name).toJson();
}

ModulesResultModel ModulesResultModel::fromJson(const QJsonObject &json)
{
    ModulesResultModel model;
    model.modules = json::requireList<ModuleModel>(json, "modules"_L1, &ModuleModel::fromJson);
    model.sources = json::requireList<SourceModel>(json, "sources"_L1, &SourceModel::fromJson);
    // The years are a plain array of integers, written back through encodeIntegers.
    model.years = json::requireInt64List(json, "years"_L1);
    return model;
}

QByteArray ModulesResultModel::toJson() const
{
    return json::ObjectWriter()
        .addRaw("modules"_L1, encodeRecords(modules))
        .addRaw("sources"_L1, encodeRecords(sources))
        .addRaw("years"_L1, encodeIntegers(years))
        .toJson();
}
