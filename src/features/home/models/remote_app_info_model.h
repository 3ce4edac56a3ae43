#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The account part of the application information.
struct MyAccountInfo
{
    QString bannerDescription;
    // "Valide" (full access) or "Evaluation" (reduced access).
    QString state;
    std::optional<QString> expirationDate;
    // False: the profile lacks information.
    bool profileInfosValidate = true;

    static MyAccountInfo fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const MyAccountInfo &) const = default;
};

// The signed-in user as the application information names them.
struct UserInfo
{
    QString id;
    QString firstName;
    QString lastName;

    static UserInfo fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const UserInfo &) const = default;
};

// The answer of GET "/appconfiguration/appinfos".
struct RemoteAppInfoModel
{
    qint64 dataVersion = 0;
    qint64 offreId = 0;
    // Lowest allowed application versions, "major.minor.patch".
    QString minWindowsVersion;
    QString minIOSVersion;
    QString minAndroidVersion;
    MyAccountInfo myAccountInfo;
    UserInfo userInfo;

    static RemoteAppInfoModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const RemoteAppInfoModel &) const = default;
};
