#pragma once

#include "core/service_locator/feature.h"

// The NewSession feature's routes: the wizard, the player and the results (its services and
// session controller are the session engine's: sessionEngineFeature).
extern const Feature newSessionFeature;
