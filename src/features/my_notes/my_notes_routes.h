#pragma once

#include <QString>

// The questions with a note: the names of its routes, registered by its registerRoutes and used by
// its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace MyNotesRoutes {

inline const QString myNotes = QStringLiteral("myNotes");

}  // namespace MyNotesRoutes
