#pragma once

#include "core/service_locator/feature.h"

// The sign-in feature's services, controller, routes and e-mail link screens.
extern const Feature authenticationFeature;
