#pragma once

#include "core/service_locator/feature.h"

// The keyword search feature's service and route ("searchByKeyword").
extern const Feature searchByKeywordFeature;
