#pragma once

#include "core/service_locator/feature.h"

// The MyAccount feature's services, controllers and routes.
extern const Feature myAccountFeature;
