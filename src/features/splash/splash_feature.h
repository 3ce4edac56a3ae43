#pragma once

#include "core/service_locator/feature.h"

// The Splash feature's services, controllers and routes.
extern const Feature splashFeature;
