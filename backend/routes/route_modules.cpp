/*
 * Declares each route module's registration function here, instead of in module headers, and calls
 * them all on the one shared context in a fixed order. Adding a module means adding its
 * declaration and its call.
 */
#include "backend/routes/route_modules.h"

// One line per route module: its declaration here, its call below.
void registerAuthRoutes(BackendContext &context);
void registerHomeRoutes(BackendContext &context);
void registerAccountRoutes(BackendContext &context);
void registerNotificationRoutes(BackendContext &context);
void registerSessionRoutes(BackendContext &context);
void registerQuestionToolsRoutes(BackendContext &context);
void registerQuestionSearchRoutes(BackendContext &context);
void registerMyListsRoutes(BackendContext &context);
void registerProfileRoutes(BackendContext &context);
void registerPreviousSessionsRoutes(BackendContext &context);

void registerRouteModules(BackendContext &context)
{
    // Each module adds its routes to the same context.
    registerAuthRoutes(context);
    registerHomeRoutes(context);
    registerAccountRoutes(context);
    registerNotificationRoutes(context);
    registerSessionRoutes(context);
    registerQuestionToolsRoutes(context);
    registerQuestionSearchRoutes(context);
    registerMyListsRoutes(context);
    registerProfileRoutes(context);
    registerPreviousSessionsRoutes(context);
}
