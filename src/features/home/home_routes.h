#pragma once

#include "core/navigation/route_hooks.h"

#include <QString>

// The hub: the names of its routes, registered by its registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace HomeRoutes {

inline const QString home = QStringLiteral("home");

// Where the hub's tiles and header lead (the other features' screens). The application names them
// at start-up.
struct Targets
{
    // "Mes listes".
    QString lists;
    // "Mes notes".
    QString notes;
    // "Nouvelle session": the first step of the new-session wizard.
    QString newSession;
    // "Sessions précedentes".
    QString history;
    // "Recherche par mot clé".
    QString search;
    // The form that completes the profile (the banner and the missing-profile panel).
    QString profileEdit;
};

inline const Targets &targets()
{
    return WiredRoutes<Targets>::get();
}

}  // namespace HomeRoutes
