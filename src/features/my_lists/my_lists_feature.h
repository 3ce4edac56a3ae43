#pragma once

#include "core/service_locator/feature.h"

// The favourite lists feature's service and routes ("myLists", "listQuestions").
extern const Feature myListsFeature;
