#pragma once

#include <QJsonObject>
#include <QString>

// The answer of a sign-in (POST "/authentication"): the token and the user's names.
struct SignInAnswer
{
    QString token;
    QString firstName;
    QString lastName;

    static SignInAnswer fromJson(const QJsonObject &json);
    bool operator==(const SignInAnswer &) const = default;
};
