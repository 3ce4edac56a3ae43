#pragma once

#include <QString>

// The new session (wizard, player, results): the names of its routes, registered by its
// registerRoutes and used by its own
// screens. Other modules reach them through the application, which hands them on in their
// route records (src/app/route_wiring.cpp).
namespace NewSessionRoutes {

inline const QString moduleSelect = QStringLiteral("newSessionModuleSelect");
inline const QString courseSelect = QStringLiteral("newSessionCourseSelect");
inline const QString courseFilter = QStringLiteral("newSessionCourseFilter");
inline const QString statistics = QStringLiteral("sessionStatisticsView");
inline const QString player = QStringLiteral("newSessionStarted");
inline const QString attachmentFullScreen = QStringLiteral("newSessionAttachmentFullScreen");

}  // namespace NewSessionRoutes
