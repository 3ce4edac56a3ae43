#pragma once

#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/memory_local_storage.h"
#include "support/recording_analytics_client.h"
#include "support/scoped_private_temp_dir.h"

#include <QString>

#include <chrono>
#include <functional>

#include <optional>
#include <ostream>

class AnalyticsClient;
class AuthenticationController;
class AuthenticationService;
class CacheService;
class NavigationService;

// The sign-in services as the application wires them, against the local back-end, with an
// in-memory secure store and a private folder of the test's own. The analytics service holds
// the recording client only when the test runs as a phone (phone()).
class AuthenticationTest : public BackendTest
{
public:
    // The code the back-end last e-mailed to that address.
    static QString codeFor(const QString &email);

protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the services as a phone build would (analytics client present).
    void phone();

    static MemoryLocalStorage &storage();
    static NavigationService &navigation();
    static AuthenticationService &service();
    static AuthenticationController &controller();
    static CacheService &cache();

    // A new unconfirmed account, as a registration leaves it.
    void addUnconfirmedAccount(const QString &email, const QString &password);

    testsupport::ScopedPrivateTempDir privateDir;
    RecordingAnalyticsClient analyticsClient;

private:
    void registerServices(AnalyticsClient *analytics);
};

// Runs the event loop until `done` holds or the time is up, and gives the last value of
// `done`. The limit is generous, never under the tests' patience: on a loaded machine the
// back-end answers slowly.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = std::chrono::seconds(20));

// Readable texts in the failures of gtest assertions.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline const QString demoEmail = QString::fromLatin1(sample::demoEmail);
// The password of the back-end's sample accounts.
inline QString demoPassword()
{
    return sample::password();
}
