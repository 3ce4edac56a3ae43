#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The answer of GET "/moncompte".
struct AccountInfoModel
{
    QString description;
    // "Valide" (full access) or "Evaluation" (reduced access).
    QString state;
    // The support number offered to reduced accounts.
    QString phoneNumber;
    std::optional<QString> expirationDate;

    static AccountInfoModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const AccountInfoModel &) const = default;
};
