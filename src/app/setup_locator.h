#pragma once

#include "core/service_locator/locator.h"

// Registers the application's services in the locator; none is created here.
void setupLocator();

// Registers the application-wide controllers in the locator: each is created on first use
// (QML reads them as singletons) and lives until the end of the run.
void setupSharedControllers();

// Every feature's routes (with the controllers created with them) and e-mail link screens,
// then the route names the core and the features lead to (wireRoutes()).
void registerRoutes();
