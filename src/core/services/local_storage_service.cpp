/*
 * Holds the fixed table of keys the secure store may write, and the check that refuses any other
 * key with a logged message and the generic Failure before a write reaches the keychain.
 */
#include "core/services/local_storage_service.h"

#include "core/models/failure.h"

const QStringList &LocalStorageService::storedKeys()
{
    // A function-local static, built once on the first call; a key the application starts storing
    // must be added here, or every write under it throws.
    static const QStringList keys{
        QStringLiteral("token"),
        QStringLiteral("firstName"),
        QStringLiteral("lastName"),
        QStringLiteral("email"),
        QStringLiteral("isEmailVerified"),
        QStringLiteral("localDataVersion"),
        QStringLiteral("localOffreId"),
        QStringLiteral("localAccountState"),
        QStringLiteral("isGestureAlreadySeen"),
        QStringLiteral("migrationDataVersion"),
        QStringLiteral("localBuildURL"),
        QStringLiteral("resumableSessionID"),
        QStringLiteral("resumeSessionLastPage"),
        QStringLiteral("resumeSessionIsLastQuestionAnswered"),
    };
    return keys;
}

void LocalStorageService::requireStoredKey(const QString &key)
{
    if (storedKeys().contains(key))
        return;
    qCritical("Refused a secure store write under \"%s\": the key is missing from the table of stored keys",
              qPrintable(key));
    throw Failure{Failures::generic};
}
