#pragma once

#include "core/models/route_argument_fields.h"

#include <QMetaType>
#include <QObject>
#include <QVariantMap>

#include <optional>

// The arguments of the player's route "newSessionStarted".
struct NewSessionStartedViewArguments
{
    Q_GADGET
    Q_PROPERTY(qint64 sessionId MEMBER sessionId CONSTANT)
    Q_PROPERTY(bool isResume MEMBER isResume CONSTANT)
    Q_PROPERTY(int lastPage MEMBER lastPage CONSTANT)
    Q_PROPERTY(bool isLastQuestionAnswered MEMBER isLastQuestionAnswered CONSTANT)

public:
    qint64 sessionId = 0;
    // A session kept on this device is resumed: the player restores the resume data.
    bool isResume = false;
    int lastPage = 0;  // index of the page to open first
    bool isLastQuestionAnswered = false;

    QVariantMap toVariantMap() const
    {
        return {{QStringLiteral("sessionId"), sessionId},
                {QStringLiteral("isResume"), isResume},
                {QStringLiteral("lastPage"), lastPage},
                {QStringLiteral("isLastQuestionAnswered"), isLastQuestionAnswered}};
    }

    static NewSessionStartedViewArguments fromVariantMap(const QVariantMap &map)
    {
        return {map.value(QStringLiteral("sessionId")).toLongLong(), map.value(QStringLiteral("isResume")).toBool(),
                map.value(QStringLiteral("lastPage")).toInt(),
                map.value(QStringLiteral("isLastQuestionAnswered")).toBool()};
    }

    // The record when every field is present with its type.
    static std::optional<NewSessionStartedViewArguments> read(const QVariantMap &map)
    {
        using namespace routearguments;
        if (!wholeNumberField(map, QStringLiteral("sessionId")) || !boolField(map, QStringLiteral("isResume"))
            || !integerField(map, QStringLiteral("lastPage"))
            || !boolField(map, QStringLiteral("isLastQuestionAnswered")))
            return std::nullopt;
        return fromVariantMap(map);
    }

    bool operator==(const NewSessionStartedViewArguments &) const = default;
};

Q_DECLARE_METATYPE(NewSessionStartedViewArguments)
