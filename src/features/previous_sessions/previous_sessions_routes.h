#pragma once

#include "core/navigation/route_hooks.h"

#include <QString>

// The history of sessions: the names of its routes, registered by its registerRoutes and used by
// its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace PreviousSessionsRoutes {

inline const QString previousSessions = QStringLiteral("previousSessions");

// Where the history leads: the session player, to resume or restart a session. The application
// names them at start-up.
struct Targets
{
    // The session player (arguments: NewSessionStartedViewArguments as a map).
    QString player;
};

inline const Targets &targets()
{
    return WiredRoutes<Targets>::get();
}

}  // namespace PreviousSessionsRoutes
