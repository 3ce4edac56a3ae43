#pragma once

#include "core/navigation/route_hooks.h"

#include <QString>

// The intro screen: the names of its routes, registered by its registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace IntroScreenRoutes {

inline const QString introScreen = QStringLiteral("introScreen");

// Where the intro screen's buttons lead. The application names them at start-up.
struct Targets
{
    // "Connexion".
    QString signIn;
    // "S'inscrire".
    QString registration;
    // "Adresse IP incorrect?".
    QString serverSetup;
};

inline const Targets &targets()
{
    return WiredRoutes<Targets>::get();
}

}  // namespace IntroScreenRoutes
