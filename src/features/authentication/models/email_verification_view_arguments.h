#pragma once

#include "core/models/route_argument_fields.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// The arguments of the route "emailVerification". Kept header-only: the e-mail link handler
// of the core builds them too.
struct EmailVerificationViewArguments
{
    // The address to confirm; sent unchanged, shown trimmed and lower-cased.
    QString email;
    // true: back pops the screen; false: back replaces it by "introScreen".
    bool canGoBack = false;
    // When present, the screen signs in with `email` and this password once the code is
    // confirmed. Memory only: it lives in the route's arguments and in the sign-in request.
    std::optional<QString> password{};
    // A code from an e-mail link: prefilled and submitted at once.
    std::optional<QString> code{};

    QVariantMap toVariantMap() const
    {
        QVariantMap map{{QStringLiteral("email"), email}, {QStringLiteral("canGoBack"), canGoBack}};
        routearguments::insertOptional(map, QStringLiteral("password"), password);
        routearguments::insertOptional(map, QStringLiteral("code"), code);
        return map;
    }

    static EmailVerificationViewArguments fromVariantMap(const QVariantMap &map)
    {
        return {map.value(QStringLiteral("email")).toString(), map.value(QStringLiteral("canGoBack")).toBool(),
                routearguments::optionalText(map, QStringLiteral("password")),
                routearguments::optionalText(map, QStringLiteral("code"))};
    }

    // The record when every field is present with its type (the optional ones absent or text).
    static std::optional<EmailVerificationViewArguments> read(const QVariantMap &map)
    {
        using namespace routearguments;
        if (!textField(map, QStringLiteral("email")) || !boolField(map, QStringLiteral("canGoBack"))
            || !isAbsentOrText(map, QStringLiteral("password")) || !isAbsentOrText(map, QStringLiteral("code")))
            return std::nullopt;
        return fromVariantMap(map);
    }

    bool operator==(const EmailVerificationViewArguments &) const = default;
};
