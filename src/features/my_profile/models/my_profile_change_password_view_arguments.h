#pragma once

#include "core/models/route_argument_fields.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// The arguments of the route "myProfileChangePassword". Kept header-only: the e-mail link
// handler of the core builds them too.
struct MyProfileChangePasswordViewArguments
{
    // true: the profile page opened the screen and leaving pops it; false (an e-mail link):
    // leaving replaces it by "home".
    bool canGoBack = true;
    // The code of an e-mail link: the screen opens on its code page and checks it at once.
    std::optional<QString> code;

    QVariantMap toVariantMap() const
    {
        QVariantMap map{{QStringLiteral("canGoBack"), canGoBack}};
        routearguments::insertOptional(map, QStringLiteral("code"), code);
        return map;
    }

    static MyProfileChangePasswordViewArguments fromVariantMap(const QVariantMap &map)
    {
        return {map.value(QStringLiteral("canGoBack"), true).toBool(),
                routearguments::optionalText(map, QStringLiteral("code"))};
    }

    // The record when "canGoBack" is a boolean and the code absent or text.
    static std::optional<MyProfileChangePasswordViewArguments> read(const QVariantMap &map)
    {
        using namespace routearguments;
        if (!boolField(map, QStringLiteral("canGoBack")) || !isAbsentOrText(map, QStringLiteral("code")))
            return std::nullopt;
        return fromVariantMap(map);
    }

    bool operator==(const MyProfileChangePasswordViewArguments &) const = default;
};
