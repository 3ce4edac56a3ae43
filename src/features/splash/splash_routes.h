#pragma once

#include "core/navigation/route_hooks.h"

#include <QString>

// The splash: the names of its routes, registered by its registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace SplashRoutes {

inline const QString splash = QStringLiteral("splash");

// Where the splash leads besides the hooks (home, signed out).
// The application names them at start-up.
struct Targets
{
    // The code check of an account whose address is not verified yet.
    QString emailVerification;
};

inline const Targets &targets()
{
    return WiredRoutes<Targets>::get();
}

}  // namespace SplashRoutes
