/*
 * Reads and writes the two session settings; both keys are required when reading, and toJson
 * writes the same two keys.
 */
#include "features/my_profile/models/profile_settings_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

ProfileSettingsModel ProfileSettingsModel::fromJson(const QJsonObject &json)
{
    ProfileSettingsModel model;
    model.warningTimeAt = json::requireInt(json, "warningTimeAt"_L1);
    model.hideQuestionType = json::requireBool(json, "hideQuestionType"_L1);
    return model;
}

QByteArray ProfileSettingsModel::toJson() const
{
    return json::ObjectWriter()
        .add("warningTimeAt"_L1, warningTimeAt)
        .add("hideQuestionType"_L1, hideQuestionType)
        .toJson();
}
