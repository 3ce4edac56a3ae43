#pragma once

#include "backend/state/backend_state.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

// What the profile routes keep: the choices every profile offers and each user's answers.
struct ProfileChoice
{
    qint64 id = 0;
    QString name;
    QString code;  // countries only: the two-letter code
};

struct StoredProfile
{
    std::optional<QString> phoneNumber;
    std::optional<qint64> countryId;
    std::optional<qint64> wilayaId;
    std::optional<qint64> facultyId;
    QString level = QStringLiteral("ND");
};

// The profile routes' state (BackendState::module<ProfileStore>()), seeded for the sample users.
struct ProfileStore
{
    explicit ProfileStore(const BackendState &state);

    QList<ProfileChoice> countries;
    QList<ProfileChoice> wilayas;
    QList<ProfileChoice> faculties;
    QList<QString> levels;
    std::map<QString, StoredProfile> profiles;  // by account id

    // The account's profile, made empty on first use.
    StoredProfile &profileOf(const BackendAccount &account) { return profiles[account.id]; }

    void forget(const QString &accountId) { profiles.erase(accountId); }

    static constexpr qint64 algeriaId = 1;
};
