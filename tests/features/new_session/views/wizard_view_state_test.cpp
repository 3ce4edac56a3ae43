/*
 * Helpers for the wizard-step state tests. SetUp extends the back-end fixture with a lazily made
 * NavigationService in the locator. It also hides any toast left by an earlier test and pushes
 * "home", so the routes each test opens sit on top of it.
 */
#include "wizard_view_state_test.h"

#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "support/test_support.h"

#include <QTest>

#include <algorithm>

void WizardViewStateTest::SetUp()
{
    NewSessionBackendTest::SetUp();
    locator().registerLazySingleton<NavigationService>([] { return new NavigationService; });
    ToastService::instance()->hide();
    navigation().pushNamed(QStringLiteral("home"));
}

NavigationService &WizardViewStateTest::navigation() const
{
    return *locator().get<NavigationService>();
}

void WizardViewStateTest::openRoute(const QString &name, const QVariantMap &arguments)
{
    navigation().pushNamed(name, arguments);
}

QString WizardViewStateTest::toast()
{
    const ToastService *service = ToastService::instance();
    // A hidden toast reads as empty even if its message text remains.
    return service->isVisible() ? service->message() : QString();
}

bool WizardViewStateTest::waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    // A timeout below the tests' patience is raised to it. The result is then cast to int
    // milliseconds for qWaitFor.
    return QTest::qWaitFor(condition, int(std::max(timeout, testsupport::patience()).count()));
}
