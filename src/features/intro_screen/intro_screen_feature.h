#pragma once

#include "core/service_locator/feature.h"

// The IntroScreen feature's services, controllers and routes.
extern const Feature introScreenFeature;
