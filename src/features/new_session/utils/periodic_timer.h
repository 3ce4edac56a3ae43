#pragma once

#include "core/utils/clock_timer.h"

// The player's clocks are periodic timers of the shared seam.
using PeriodicTimer = ClockTimer;
