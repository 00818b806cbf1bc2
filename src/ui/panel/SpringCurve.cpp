#include "ui/panel/SpringCurve.h"

#include <cmath>
#include <numbers>

namespace clipmara::SpringCurve {

double position(double seconds)
{
    const double omega = 2 * std::numbers::pi / response;
    const double decay = dampingFraction * omega;
    const double dampedOmega = omega * std::sqrt(1 - dampingFraction * dampingFraction);
    return 1 -
        std::exp(-decay * seconds) *
        (std::cos(dampedOmega * seconds) + decay / dampedOmega * std::sin(dampedOmega * seconds));
}

namespace {

// QEasingCurve wants a plain function of progress 0…1; the last step lands exactly on 1.
qreal ease(qreal progress)
{
    if (progress >= 1)
        return 1;
    return position(progress * durationMilliseconds / 1000.0);
}

}  // namespace

QEasingCurve curve()
{
    QEasingCurve curve;
    curve.setCustomType(ease);
    return curve;
}

}  // namespace clipmara::SpringCurve
