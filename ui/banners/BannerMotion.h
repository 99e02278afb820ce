#pragma once

#include <QEasingCurve>

namespace kestro {

// How a banner moves in or out: an easing curve over a duration. The layer
// picks one by the store value whose change moved the banner.
struct BannerMotion {
    QEasingCurve curve;
    int durationMs = 0;

    // The spring the banner fields animate with: a response of 0.35 s and a
    // damping fraction of 1, so it settles without overshoot. The curve is
    // that spring's exact motion, 1 - (1 + ωt)·e^(-ωt) with ω = 2π / 0.35 s,
    // played until it is within 0.13 % of its end (kSpringSettleMs), where
    // it lands on 1.
    static BannerMotion spring();
    // Following the network's reachability: an ease-out of 0.25 s.
    static BannerMotion networkEaseOut();
    // The timers' clearing: the standard ease-out (Easing::easeOut), at Qt's
    // default animation duration.
    static BannerMotion standardEaseOut();

    static constexpr double kSpringResponseSeconds = 0.35;
    static constexpr int kSpringSettleMs = 500;
    static constexpr int kNetworkEaseOutMs = 250;
    static constexpr int kStandardEaseOutMs = 250;
};

}  // namespace kestro
