#pragma once

#include "../engine/session_test_environment.h"
#include "core/navigation/navigation_service.h"
#include "support/manual_clock.h"

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>

// The wizard steps' states against the local back-end, signed in as the demo user, with the
// application's navigator; a state is made as its screen would be, once its route is pushed.
// The application's clocks (toasts, the count's delay) run on the test's `clock`.
class WizardViewStateTest : public NewSessionBackendTest
{
protected:
    void SetUp() override;

    NavigationService &navigation() const;
    // Pushes the route as a screen's opening would, for the state made next.
    void openRoute(const QString &name, const QVariantMap &arguments = {});
    // The toast on screen, "" when none.
    static QString toast();
    // Waits (running the event loop) until the condition holds; never less than the tests'
    // patience, whatever `timeout` says.
    static bool waitFor(const std::function<bool()> &condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

    testsupport::ManualClock clock;
};
