#pragma once

#include <QEasingCurve>

namespace clipmara::SpringCurve {

// An underdamped spring as an easing curve: the response (the period of the undamped
// oscillation) is 0.35 s and the damping fraction 0.75, so the value overshoots by about 3 % and
// settles within `duration`. Progress runs over that duration.
inline constexpr double response = 0.35;
inline constexpr double dampingFraction = 0.75;
inline constexpr int durationMilliseconds = 520;

// The spring's position at time t seconds after release, going from 0 towards 1.
double position(double seconds);

QEasingCurve curve();

}  // namespace clipmara::SpringCurve
