#pragma once

#include "core/service_locator/feature.h"

// The question card's service, its application-wide controller and the card's full-screen
// viewers (question_card_routes.h). The card lives in the core; the application lists this with
// its features.
extern const Feature questionCardFeature;
