#pragma once

#include "core/service_locator/feature.h"

// The session engine's services and its application-wide session controller (no routes: the
// session's screens are the new-session feature's).
extern const Feature sessionEngineFeature;
