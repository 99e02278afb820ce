#pragma once

#include <QEasingCurve>

namespace kestro {

// The timing curves the screens animate with, under their usual names.
class Easing {
public:
    Easing() = delete;

    // The standard cubic Bézier curves: ease-in (0.42, 0, 1, 1), ease-out
    // (0, 0, 0.58, 1) and ease-in-out (0.42, 0, 0.58, 1).
    static QEasingCurve easeIn();
    static QEasingCurve easeOut();
    static QEasingCurve easeInOut();

    // A spring without overshoot (damping fraction 1) whose response, the
    // period of its undamped oscillation, is 0.45 s. Its motion is the step
    // response of a critically damped oscillator, 1 − (1 + ωt)·e^(−ωt) with
    // ω = 2π / 0.45 s; it is cut off where less than 0.1 % of the way is
    // left (springMs) and scaled to end exactly at 1.
    static QEasingCurve spring();
    static constexpr int kSpringMs = 660;
};

}  // namespace kestro
