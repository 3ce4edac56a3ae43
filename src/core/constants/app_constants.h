#pragma once

#include <QString>

// Process-wide settings and facts about the signed-in user, held in memory for the run.
class AppConstants
{
public:
    AppConstants() = delete;

    // "https://" + deployment host + ":50443/v1"; the IP address setup screen may change it.
    static QString baseURL;
    // Whole-exchange limit of a back-end call, in seconds (uploads have none).
    static int networkCallDelay;
    static QString token;
    static QString firstName;
    static QString lastName;
    static QString email;
    static bool isHandGestureSeen;
    static QString appVersion;
    static QString remoteDataVersion;
    static QString remoteOffreId;
    static QString remoteAccountState;
    // Password typed at registration, memory only; empty means none.
    static QString registrationPassword;
    // The address of that registration: an e-mail link may hand the password on only to the
    // verification of this address.
    static QString registrationEmail;
    static bool isTokenDead;

    // Address of the production back-end for a host name.
    static QString productionBaseUrl(const QString &host);
    // Resets every value to its start value (used by tests).
    static void resetToDefaults();
};
