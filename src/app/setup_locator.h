#pragma once

#include "core/service_locator/locator.h"

// Registers the application's services in the locator; none is created here.
void setupLocator();

// The application-wide controllers: created on first use (QML reads them as singletons) and
// destroyed at the end of the run.
Locator &sharedControllers();
void setupSharedControllers();

// The controllers that routes create with their screens (route table).
void registerRouteControllers();
