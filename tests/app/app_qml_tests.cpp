// Quick Test entry: the services the shell's screens need, over an in-memory secure store.
#include "app/app_startup.h"
#include "app/setup_locator.h"
#include "core/services/local_storage_service.h"
#include "support/memory_local_storage.h"
#include "support/qml_warning_guard.h"
#include "support/scoped_private_temp_dir.h"

#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

#include "kavro_qml_plugins.h"

Q_IMPORT_QML_PLUGIN(Kavro_AppPlugin)
Q_IMPORT_QML_PLUGIN(KavroTestPlugin)
Q_IMPORT_QML_PLUGIN(KavroAppTestPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        prepareApplication();
        setupLocator();
        locator().registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
        setupSharedControllers();
        registerRoutes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        testsupport::failOnQmlWarnings(engine);
    }

    void cleanupTestCase() { locator().reset(); }

private:
    // The installation marker and other private files go to a fresh folder.
    testsupport::ScopedPrivateTempDir m_privateFolder;
};

QUICK_TEST_MAIN_WITH_SETUP(app, Setup)

#include "app_qml_tests.moc"
