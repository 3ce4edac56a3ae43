/*
 * Prepares the application for the Quick Tests. applicationAvailable() starts a local back-end in
 * a private temporary directory and registers the application's services, with an in-memory secure
 * store. It then points the base URL at that back-end. qmlEngineAvailable() adds the resource
 * imports and makes QML warnings fail tests. cleanupTestCase() waits for outstanding calls, then
 * drops the services before the back-end.
 */
#include "app_quick_test_setup.h"

#include "app_test_backend.h"

#include "app/app_startup.h"
#include "app/setup_locator.h"
#include "app_test_backend.h"
#include "backend/local_backend.h"
#include "core/constants/app_constants.h"
#include "core/network/tls_configuration.h"
#include "core/service_locator/locator.h"
#include "core/services/local_storage_service.h"
#include "support/backend_fixture.h"
#include "support/memory_local_storage.h"
#include "support/qml_warning_guard.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QQmlEngine>
#include <QStandardPaths>

namespace {

// Set while the back-end runs, for the static backend(); cleared before the back-end is destroyed.
LocalBackend *theBackend = nullptr;

}  // namespace

AppQuickTestSetup::AppQuickTestSetup(std::shared_ptr<const QuestionBank> questionBank)
    : m_questionBank(std::move(questionBank))
{
}

AppQuickTestSetup::~AppQuickTestSetup()
{
    theBackend = nullptr;
}

LocalBackend &AppQuickTestSetup::backend()
{
    // Valid only between applicationAvailable() and cleanupTestCase().
    Q_ASSERT(theBackend);
    return *theBackend;
}

void AppQuickTestSetup::applicationAvailable()
{
    // Enabled first, so the standard locations used by the back-end and services below point at
    // test directories.
    QStandardPaths::setTestModeEnabled(true);
    m_privateDir = std::make_unique<testsupport::ScopedPrivateTempDir>();
    LocalBackend::Options options = testsupport::backendOptions();
    options.questionBank = m_questionBank;
    m_backend = std::make_unique<LocalBackend>(options);
    m_backend->start();
    theBackend = m_backend.get();
    // Only the extra CA vouches for the local back-end.
    network::leaveOutSystemCasForTesting(true);
    prepareApplication();
    setupLocator();
    locator().registerLazySingleton<LocalStorageService>([] { return new MemoryLocalStorage; });
    // The Quick Tests never open the system's file dialog: files are "chosen" by the tests.
    AppTestBackend::useFileDialogStandIn();
    setupSharedControllers();
    registerRoutes();
    AppTestBackend::recordShownMessages();
    // Set last, once the back-end has started and knows its address.
    appConstants().setBaseURL(m_backend->baseUrl());
}

void AppQuickTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
    testsupport::failOnQmlWarnings(engine);
}

void AppQuickTestSetup::cleanupTestCase()
{
    // A call the last test set going ends before the services go.
    testsupport::waitForAnswers();
    locator().reset();
    // Cleared before the back-end is destroyed, so backend() cannot hand out a destroyed object.
    theBackend = nullptr;
    m_backend.reset();
}
