#pragma once

#include "core/services/analytics_service.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <ostream>

class AuthenticationController;
class AuthenticationService;
class CacheService;
class NavigationService;

// The analytics client of a phone, recording what it is asked to log.
class RecordingAnalyticsClient : public AnalyticsClient
{
public:
    QCoro::Task<void> logEvent(QString name, QVariantMap parameters) override;
    QCoro::Task<void> logScreenView(QString screenName) override;

    QList<QPair<QString, QVariantMap>> events;
    QStringList screenViews;
};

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

// Readable texts in the failures of gtest assertions.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline const QString demoEmail = QString::fromLatin1(sample::demoEmail);
inline const QString demoPassword = sample::password();
