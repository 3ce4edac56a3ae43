#pragma once

#include "core/models/route_argument_fields.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// The arguments of the route "changePassword" (the password reset before sign-in). Kept
// header-only: the e-mail link handler of the core builds them too.
struct ChangePasswordViewArguments
{
    // Prefilled on the first page; "" for an empty field.
    QString email;
    // true: back pops the reset; false: back replaces it by "introScreen".
    bool canGoBack = false;
    // A code from an e-mail link: the reset opens on its code page and submits it at once.
    std::optional<QString> code{};

    QVariantMap toVariantMap() const
    {
        QVariantMap map{{QStringLiteral("email"), email}, {QStringLiteral("canGoBack"), canGoBack}};
        routearguments::insertOptional(map, QStringLiteral("code"), code);
        return map;
    }

    static ChangePasswordViewArguments fromVariantMap(const QVariantMap &map)
    {
        return {map.value(QStringLiteral("email")).toString(), map.value(QStringLiteral("canGoBack")).toBool(),
                routearguments::optionalText(map, QStringLiteral("code"))};
    }

    // The record when every field is present with its type (the code absent or text).
    static std::optional<ChangePasswordViewArguments> read(const QVariantMap &map)
    {
        using namespace routearguments;
        if (!textField(map, QStringLiteral("email")) || !boolField(map, QStringLiteral("canGoBack"))
            || !isAbsentOrText(map, QStringLiteral("code")))
            return std::nullopt;
        return fromVariantMap(map);
    }

    bool operator==(const ChangePasswordViewArguments &) const = default;
};
