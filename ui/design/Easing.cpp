#include "ui/design/Easing.h"

#include <QPointF>
#include <cmath>
#include <numbers>

namespace kestro {

namespace {

QEasingCurve cubicBezier(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

constexpr qreal kSpringResponse = 0.45;

qreal criticallyDamped(qreal seconds) {
    const qreal omega = 2 * std::numbers::pi / kSpringResponse;
    return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
}

qreal springProgress(qreal progress) {
    const qreal duration = Easing::kSpringMs / 1000.0;
    return criticallyDamped(progress * duration) / criticallyDamped(duration);
}

}  // namespace

QEasingCurve Easing::easeIn() {
    return cubicBezier(0.42, 0, 1, 1);
}

QEasingCurve Easing::easeOut() {
    return cubicBezier(0, 0, 0.58, 1);
}

QEasingCurve Easing::easeInOut() {
    return cubicBezier(0.42, 0, 0.58, 1);
}

QEasingCurve Easing::spring() {
    QEasingCurve curve;
    curve.setCustomType(&springProgress);
    return curve;
}

}  // namespace kestro
