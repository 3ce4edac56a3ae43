#pragma once

#include "core/service_locator/feature.h"

// The Home feature's services, controllers and routes.
extern const Feature homeFeature;
