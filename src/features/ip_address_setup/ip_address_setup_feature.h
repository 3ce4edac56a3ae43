#pragma once

#include "core/service_locator/feature.h"

// The IpAddressSetup feature's services, controllers and routes.
extern const Feature ipAddressSetupFeature;
