#pragma once

#include <QString>

// The keyword search: the names of its routes, registered by its registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace SearchByKeywordRoutes {

inline const QString searchByKeyword = QStringLiteral("searchByKeyword");

}  // namespace SearchByKeywordRoutes
