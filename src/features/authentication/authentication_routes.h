#pragma once

#include <QString>

// The sign-in feature: the names of its routes, registered by its registerRoutes and used by its
// own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace AuthenticationRoutes {

inline const QString login = QStringLiteral("login");
inline const QString registration = QStringLiteral("registration");
inline const QString emailVerification = QStringLiteral("emailVerification");
inline const QString changePassword = QStringLiteral("changePassword");

}  // namespace AuthenticationRoutes
