#pragma once

#include "core/service_locator/feature.h"

// The questions-with-a-note feature's service and route ("myNotes").
extern const Feature myNotesFeature;
