// Runs against the session's real keychain (the test command provides an unlocked one).
#include "core/services/secure_storage_service.h"

#include "core/models/failure.h"
#include "support/test_support.h"

#include <QUuid>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

using testsupport::runTask;

namespace {
// Each test process gets its own keychain entries: tests run in parallel on one keyring.
QString uniqueServiceName()
{
    // The random UUID suffix gives each fixture and the no-keychain check a service name no other
    // run uses.
    return QStringLiteral("KavroTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
}  // namespace

class SecureStorageServiceTest : public ::testing::Test
{
protected:
    // Clearing after each test keeps entries from staying behind in the real keychain.
    void TearDown() override { runTask(m_store.clearAllData()); }

    // Declared before m_store, so it is initialized first: members are built in declaration order,
    // and m_store is constructed from this name.
    const QString m_serviceName = uniqueServiceName();
    SecureStorageService m_store{m_serviceName};
};

TEST_F(SecureStorageServiceTest, NeverWrittenKeyReadsAsAbsentNotEmpty)
{
    // An absent key reads as nullopt, while a key written with an empty string reads back as an
    // empty QString. The two cases stay distinct.
    EXPECT_EQ(runTask(m_store.readData(QStringLiteral("token"))), std::nullopt);

    runTask(m_store.addData(QStringLiteral("isEmailVerified"), QString()));
    EXPECT_EQ(runTask(m_store.readData(QStringLiteral("isEmailVerified"))), QString());
}

TEST_F(SecureStorageServiceTest, WriteReplacesAndKeepsNonAsciiText)
{
    runTask(m_store.addData(QStringLiteral("firstName"), QStringLiteral("Zoé")));
    // The second write replaces the first. The check also covers accented and non-Latin characters
    // surviving the round trip.
    runTask(m_store.addData(QStringLiteral("firstName"), QStringLiteral("Éloïse – ٤")));

    EXPECT_EQ(runTask(m_store.readData(QStringLiteral("firstName"))), QStringLiteral("Éloïse – ٤"));
}

TEST_F(SecureStorageServiceTest, RemoveDeletesOneKeyAndAcceptsAnAbsentKey)
{
    runTask(m_store.addData(QStringLiteral("token"), QStringLiteral("t")));
    runTask(m_store.addData(QStringLiteral("email"), QStringLiteral("a@b.fr")));

    runTask(m_store.removeData(QStringLiteral("token")));
    // Removing the same key twice must not throw, because the second call finds nothing to delete.
    runTask(m_store.removeData(QStringLiteral("token")));

    EXPECT_EQ(runTask(m_store.readData(QStringLiteral("token"))), std::nullopt);
    EXPECT_EQ(runTask(m_store.readData(QStringLiteral("email"))), QStringLiteral("a@b.fr"));
}

TEST_F(SecureStorageServiceTest, ClearAllDataDeletesEveryKeyTheApplicationStores)
{
    // knownKeys() is the table of keys the store accepts. Writing every one lets the test show
    // that clearAllData removes each of them.
    for (const QString &key : SecureStorageService::knownKeys())
        runTask(m_store.addData(key, QStringLiteral("value of ") + key));

    runTask(m_store.clearAllData());

    for (const QString &key : SecureStorageService::knownKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(runTask(m_store.readData(key)), std::nullopt);
    }
}

TEST_F(SecureStorageServiceTest, AWriteUnderAKeyMissingFromTheTableIsRefused)
{
    // Lookup is case-sensitive: "Token" is refused even though "token" is listed. The empty key is
    // refused too, and a refused write throws Failure and leaves nothing stored.
    for (const QString &key : {QStringLiteral("unlistedKey"), QStringLiteral("Token"), QString()}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(runTask(m_store.addData(key, QStringLiteral("v"))), Failure);
        EXPECT_EQ(runTask(m_store.readData(key)), std::nullopt);
    }
}

TEST_F(SecureStorageServiceTest, ClearAllDataOnAnEmptyStoreIsNoError)
{
    // Nothing was written in this test, so clearAllData meets only absent entries.
    EXPECT_NO_THROW(runTask(m_store.clearAllData()));
}

// A write of the value the keychain is known to hold (this store wrote or read it last) is not
// sent again. To see whether a write was sent, another writer changes the entry behind the
// store's back first: a write that was not sent leaves the other writer's value.
TEST_F(SecureStorageServiceTest, AWriteOfTheValueKnownToBeStoredIsNotSentAgain)
{
    const QString key = QStringLiteral("firstName");
    const QString zoe = QStringLiteral("Zoé");
    // Each case gives what the store did last, an action that brings this about, and whether the
    // next write of zoe must reach the keychain.
    const struct
    {
        const char *lastDone;
        std::function<void()> action;
        bool sent;
    } cases[] = {
        {"wrote it", [&] { runTask(m_store.addData(key, zoe)); }, false},
        {"read it",
         [&] {
             // A separate instance on the same service name writes zoe, so m_store learns the
             // value only through its own read.
             runTask(SecureStorageService(m_serviceName).addData(key, zoe));
             runTask(m_store.readData(key));
         },
         false},
        {"wrote it, then removed the key",
         [&] {
             runTask(m_store.addData(key, zoe));
             runTask(m_store.removeData(key));
         },
         true},
        {"wrote it, then cleared the store",
         [&] {
             runTask(m_store.addData(key, zoe));
             runTask(m_store.clearAllData());
         },
         true},
        {"wrote it, then another value",
         [&] {
             runTask(m_store.addData(key, zoe));
             runTask(m_store.addData(key, QStringLiteral("Léa")));
         },
         true},
        {"never touched it", [] {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lastDone);
        // Each case starts from an empty store, which also resets what m_store believes the
        // keychain holds.
        runTask(m_store.clearAllData());
        c.action();
        // otherWriter shares the keychain entries but not m_store's knowledge of them. Its write
        // of "Inès" therefore leaves m_store still believing its last known value.
        SecureStorageService otherWriter(m_serviceName);
        runTask(otherWriter.addData(key, QStringLiteral("Inès")));

        runTask(m_store.addData(key, zoe));

        // A sent write leaves zoe in the entry; a skipped one leaves "Inès". For example, in
        // "wrote it" m_store last wrote zoe and skips the repeat, so this read gives "Inès".
        EXPECT_EQ(runTask(otherWriter.readData(key)), c.sent ? zoe : QStringLiteral("Inès"));
    }
}

TEST(SecureStorageKnownKeysTest, ListsEachStoredKeyOnce)
{
    const QStringList expected{QStringLiteral("token"),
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
                               QStringLiteral("resumeSessionIsLastQuestionAnswered")};
    // Both lists are sorted before comparing, so the order of knownKeys() does not matter. A
    // missing, extra or duplicated key still fails.
    QStringList keys = SecureStorageService::knownKeys();
    keys.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(keys, sortedExpected);
}

namespace {
// In a process without any session bus: true when every operation throws the French failure.
bool everyOperationFailsWithoutKeychain()
{
    // A fresh service name, so this check touches no entry used by another test.
    SecureStorageService store(uniqueServiceName());
    const std::vector<std::pair<const char *, std::function<void()>>> operations{
        {"addData", [&] { runTask(store.addData(QStringLiteral("token"), QStringLiteral("secret"))); }},
        {"readData", [&] { runTask(store.readData(QStringLiteral("token"))); }},
        {"removeData", [&] { runTask(store.removeData(QStringLiteral("token"))); }},
        {"clearAllData", [&] { runTask(store.clearAllData()); }},
    };
    // Stays true only if all four operations throw a Failure whose message starts with the French
    // prefix. Any success or other message is printed and clears it.
    bool allFailed = true;
    for (const auto &[name, operation] : operations) {
        try {
            operation();
            std::cerr << name << " succeeded without a keychain\n";
            allFailed = false;
        } catch (const Failure &failure) {
            if (!failure.message.startsWith(
                    QStringLiteral("Le stockage sécurisé de l'appareil est inaccessible (erreur "))) {
                std::cerr << name << ": " << failure.message.toStdString() << '\n';
                allFailed = false;
            }
        }
    }
    return allFailed;
}
}  // namespace

TEST(SecureStorageWithoutKeychainTest, EveryOperationFailsWithAFrenchMessage)
{
    // The child process starts afresh, so it never reaches the session's keyring.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Saved so the parent process can restore the bus address once the death test is done.
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Pointing the session bus at a socket path that does not exist leaves the child process no
    // keychain to reach.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavro-test-bus");
    // The check runs in a child process. std::_Exit ends it at once with 0 or 1, running no
    // destructors or exit handlers, and the parent expects code 0.
    EXPECT_EXIT(std::_Exit(everyOperationFailsWithoutKeychain() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    // Restores the variable so later tests in this process use the real session bus again.
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}
