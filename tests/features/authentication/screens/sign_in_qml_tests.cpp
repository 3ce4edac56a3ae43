// Quick Test entry of the sign-in screens: the real root view and services against the local
// back-end, over an in-memory secure store and a private folder of their own.
#include "app/app_startup.h"
#include "app/setup_locator.h"
#include "backend/local_backend.h"
#include "core/constants/app_constants.h"
#include "core/services/local_storage_service.h"
#include "sign_in_test_backend.h"
#include "support/backend_fixture.h"
#include "support/memory_local_storage.h"
#include "support/scoped_private_temp_dir.h"

#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include <memory>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroTestPlugin)
Q_IMPORT_QML_PLUGIN(KavroSignInTestPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_privateDir = std::make_unique<testsupport::ScopedPrivateTempDir>();
        m_backend = std::make_unique<LocalBackend>(testsupport::backendOptions());
        m_backend->start();
        SignInTestBackend::setBackend(m_backend.get());
        prepareApplication();
        setupLocator();
        locator().registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
        setupSharedControllers();
        registerRouteControllers();
        AppConstants::baseURL = m_backend->baseUrl();
    }

    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

    void cleanupTestCase()
    {
        locator().reset();
        m_backend.reset();
    }

private:
    std::unique_ptr<testsupport::ScopedPrivateTempDir> m_privateDir;
    std::unique_ptr<LocalBackend> m_backend;
};

QUICK_TEST_MAIN_WITH_SETUP(sign_in, Setup)

#include "sign_in_qml_tests.moc"
