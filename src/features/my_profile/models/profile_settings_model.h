#pragma once

#include <QByteArray>
#include <QJsonObject>

// The two session preferences of the account (GET "/profile/sessionsettings"). A running
// session receives them again with its data from the back-end.
struct ProfileSettingsModel
{
    // Seconds spent on one question after which the session warns.
    int warningTimeAt = 0;
    // The session hides each question's type label.
    bool hideQuestionType = false;

    static ProfileSettingsModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const ProfileSettingsModel &) const = default;
};
