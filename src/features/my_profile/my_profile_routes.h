#pragma once

#include <QString>

// The profile: the names of its routes, registered by its registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace MyProfileRoutes {

inline const QString main = QStringLiteral("myProfileMain");
inline const QString about = QStringLiteral("myProfileAbout");
inline const QString settings = QStringLiteral("myProfileSettings");
inline const QString modifyInfos = QStringLiteral("myProfileModifyInfos");
inline const QString changePassword = QStringLiteral("myProfileChangePassword");
inline const QString deleteAccount = QStringLiteral("myProfileDeleteAccount");

}  // namespace MyProfileRoutes
