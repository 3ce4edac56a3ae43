#pragma once

#include "backend/local_backend.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_router.h"
#include "core/service_locator/locator.h"
#include "core/ui/fonts.h"
#include "features/home/home_feature.h"
#include "features/my_account/my_account_feature.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"
#include "features/my_account/controllers/my_account_controller.h"
#include "features/my_account/services/my_account_service.h"
#include "home_test_support.h"
#include "support/backend_fixture.h"
#include "support/qml_warning_guard.h"
#include "support/signed_in_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QStandardPaths>

#include <memory>
#include <optional>

// Starts the local back-end and the signed-in services before the Quick Tests run.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        loadApplicationFonts();
        backend = std::make_unique<LocalBackend>(testsupport::backendOptions());
        backend->start();
        appConstants().setBaseURL(backend->baseUrl());
        appConstants().setAppVersion(QStringLiteral("1.2.0"));
        services.emplace();
        for (const Feature *feature : {&homeFeature, &myAccountFeature}) {
            feature->registerServices();
            feature->registerRoutes();
        }
        HomeTestSupport::attach(backend.get(), &*services);
        HomeTestSupport::create(nullptr, nullptr)->signIn();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        testsupport::failOnQmlWarnings(engine);
    }

    void cleanupTestCase()
    {
        services.reset();
        backend.reset();
    }

private:
    std::unique_ptr<LocalBackend> backend;
    std::optional<testsupport::SignedInServices> services;
};

