#pragma once

#include <QString>

// The account screen: the names of its routes, registered by its registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace MyAccountRoutes {

inline const QString myAccount = QStringLiteral("myAccount");

}  // namespace MyAccountRoutes
