#pragma once

#include <cmath>

namespace Common {

// Float comparisons that forgive rounding. Every timer and timed action compares through these, so they
// all agree on what "reached" means.
class FloatExtensions {
public:
    static constexpr float THRESHOLD = 0.0001f;

    static bool TolerantEquals(float a, float b) { return std::fabs(a - b) < THRESHOLD; }
    static bool TolerantGreaterThanOrEquals(float a, float b) { return a > b || TolerantEquals(a, b); }
    static bool TolerantLesserThanOrEquals(float a, float b) { return a < b || TolerantEquals(a, b); }
    static bool IsZero(float value) { return std::fabs(value) < THRESHOLD; }
};

} // namespace Common
