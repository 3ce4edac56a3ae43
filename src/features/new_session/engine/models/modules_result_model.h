/*
 * Plain value records for modules, courses and sources, plus the result that groups them. Q_GADGET
 * with CONSTANT MEMBER properties lets QML read the fields without making the records QObjects.
 * The defaulted operator== compares field by field, nested lists included. Q_DECLARE_METATYPE at
 * the end lets QVariant carry the three element types.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

// The module data of the new-session wizard: the body of GET "/data" and the content of the
// module cache file. Readers are strict (json.h); writers keep the keys in field order.

struct CourseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 moduleId MEMBER moduleId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    qint64 id = 0;
    qint64 moduleId = 0;
    QString name;

    static CourseModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const CourseModel &) const = default;
};

struct ModuleModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    qint64 id = 0;
    QString name;
    // The courses have no Q_PROPERTY here, so QML cannot read them off a ModuleModel value
    // directly.
    QList<CourseModel> courses;

    static ModuleModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const ModuleModel &) const = default;
};

struct SourceModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    qint64 id = 0;
    QString name;

    static SourceModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const SourceModel &) const = default;
};

struct ModulesResultModel
{
    QList<ModuleModel> modules;
    QList<SourceModel> sources;
    // The years are bare integers with no record type.
    QList<qint64> years;

    static ModulesResultModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const ModulesResultModel &) const = default;
};

// Only the three element records are declared as metatypes; ModulesResultModel is not.
Q_DECLARE_METATYPE(CourseModel)
Q_DECLARE_METATYPE(ModuleModel)
Q_DECLARE_METATYPE(SourceModel)
