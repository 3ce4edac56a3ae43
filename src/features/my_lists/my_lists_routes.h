#pragma once

#include "core/navigation/route_hooks.h"

#include <QString>

// The favourite lists: the names of its routes, registered by its registerRoutes and used by its
// own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace MyListsRoutes {

inline const QString myLists = QStringLiteral("myLists");
inline const QString listQuestions = QStringLiteral("listQuestions");

// Where the lists lead: the session player, started on a list's questions. The application names
// them at start-up.
struct Targets
{
    // The session player (arguments: NewSessionStartedViewArguments as a map).
    QString player;
};

inline const Targets &targets()
{
    return WiredRoutes<Targets>::get();
}

}  // namespace MyListsRoutes
