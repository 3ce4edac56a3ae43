#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A country the profile may name; `code` is its two-letter code (the flag is drawn from it).
struct Country
{
    qint64 id = 0;
    QString code;
    QString name;

    static Country fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const Country &) const = default;
};

struct Wilaya
{
    qint64 id = 0;
    QString name;

    static Wilaya fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const Wilaya &) const = default;
};

struct Faculty
{
    qint64 id = 0;
    QString name;

    static Faculty fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const Faculty &) const = default;
};

// The answer of GET "/profile": the user's profile and every value its choices offer.
struct ProfileInfoModel
{
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> phoneNumber;
    std::optional<qint64> countryId;
    std::optional<qint64> wilayaId;
    std::optional<qint64> facultyId;
    // A level code; "ND" means none is set.
    std::optional<QString> level;
    QList<Faculty> faculties;
    QList<Wilaya> wilayas;
    QList<Country> countries;
    QList<QString> levels;

    // Missing single fields read as null; the four lists are required.
    static ProfileInfoModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const ProfileInfoModel &) const = default;
};
