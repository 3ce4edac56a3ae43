#pragma once

#include <utility>

// A screen with a back road of its own is left exactly once, however often back is pressed:
// only the first begin() is true.
class LeaveOnce
{
public:
    bool begin() { return !std::exchange(m_left, true); }

private:
    bool m_left = false;
};
