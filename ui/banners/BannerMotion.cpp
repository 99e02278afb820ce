#include "ui/banners/BannerMotion.h"

#include "ui/design/Easing.h"

#include <cmath>
#include <numbers>

namespace kestro {

namespace {

// Progress through the settling time to the spring's position (0 to 1).
qreal criticallyDampedSpring(qreal progress) {
    if (progress >= 1) {
        return 1;
    }
    const double omega = 2 * std::numbers::pi / BannerMotion::kSpringResponseSeconds;
    const double t = progress * BannerMotion::kSpringSettleMs / 1000.0;
    return 1 - (1 + omega * t) * std::exp(-omega * t);
}

}  // namespace

BannerMotion BannerMotion::spring() {
    QEasingCurve curve;
    curve.setCustomType(&criticallyDampedSpring);
    return {curve, kSpringSettleMs};
}

BannerMotion BannerMotion::networkEaseOut() {
    return {Easing::easeOut(), kNetworkEaseOutMs};
}

BannerMotion BannerMotion::standardEaseOut() {
    return {Easing::easeOut(), kStandardEaseOutMs};
}

}  // namespace kestro
