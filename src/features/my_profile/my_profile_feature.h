#pragma once

#include "core/service_locator/feature.h"

// The MyProfile feature's services, controllers, routes and e-mail link screen.
extern const Feature myProfileFeature;
