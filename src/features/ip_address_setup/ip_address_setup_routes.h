#pragma once

#include <QString>

// The server address setup: the names of its routes, registered by its registerRoutes and used by
// its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace IpAddressSetupRoutes {

inline const QString ipAddressSetup = QStringLiteral("ipAddressSetup");

}  // namespace IpAddressSetupRoutes
