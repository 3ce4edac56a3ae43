#pragma once

#include "core/service_locator/feature.h"

// The PreviousSessions feature's services, controllers and routes.
extern const Feature previousSessionsFeature;
