#pragma once

#include "features/home/home_routes.h"

// Where the hub's tiles and forms lead, as the application wires them.
inline void useApplicationHomeTargets()
{
    WiredRoutes<HomeRoutes::Targets>::set({
        .lists = QStringLiteral("myLists"),
        .notes = QStringLiteral("myNotes"),
        .newSession = QStringLiteral("newSessionModuleSelect"),
        .history = QStringLiteral("previousSessions"),
        .search = QStringLiteral("searchByKeyword"),
        .profileEdit = QStringLiteral("myProfileModifyInfos"),
    });
}
