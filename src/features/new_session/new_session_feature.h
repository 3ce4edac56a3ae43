#pragma once

#include "core/service_locator/feature.h"

// The NewSession feature's services, controllers and routes.
extern const Feature newSessionFeature;
