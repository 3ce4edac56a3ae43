/*
 * Converts the account answer between JSON and AccountInfoModel. It has three required text fields
 * and an optional expiration date.
 */
#include "features/my_account/models/account_info_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

AccountInfoModel AccountInfoModel::fromJson(const QJsonObject &json)
{
    AccountInfoModel model;
    model.description = json::requireString(json, "description"_L1);
    model.state = json::requireString(json, "state"_L1);
    model.phoneNumber = json::requireString(json, "phoneNumber"_L1);
    // Only expirationDate may be absent; the other three fields are read with requireString.
    model.expirationDate = json::optionalString(json, "expirationDate"_L1);
    return model;
}

QByteArray AccountInfoModel::toJson() const
{
    // Writes the same four keys that fromJson reads.
    return json::ObjectWriter()
        .add("description"_L1, description)
        .add("state"_L1, state)
        .add("phoneNumber"_L1, phoneNumber)
        .addOptional("expirationDate"_L1, expirationDate)
        .toJson();
}
