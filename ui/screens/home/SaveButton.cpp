#include "ui/screens/home/SaveButton.h"

#include "ui/design/Fonts.h"
#include "ui/design/Spacing.h"
#include "ui/design/SpinnerGlyph.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kestro {

namespace {

constexpr qreal kLabelSpacing = Spacing::s8;
constexpr qreal kLabelPadding = Spacing::s6;
constexpr qreal kIndicatorSide = 16;

// The check mark, drawn as heavily as a 13-point bold glyph.
void paintCheckMark(QPainter& painter, const QRectF& box, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal side = std::min(box.width(), box.height());
    QRectF square(QPointF(0, 0), QSizeF(side, side));
    square.moveCenter(box.center());
    QPainterPath check;
    check.moveTo(square.left() + side * 0.1, square.top() + side * 0.55);
    check.lineTo(square.left() + side * 0.38, square.top() + side * 0.82);
    check.lineTo(square.left() + side * 0.92, square.top() + side * 0.2);
    painter.drawPath(check);
    painter.restore();
}

}  // namespace

SaveButton::SaveButton(QWidget* parent) : QuilloButton(Kind::primary, QuilloButtonLabel(), parent) {
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    connect(&transition_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toReal();
        update();
    });
    connect(&transition_, &QVariantAnimation::finished, this, [this] {
        from_.reset();
        progress_ = 1;
        update();
    });

    spinner_.setStartValue(0.0);
    spinner_.setEndValue(1.0);
    spinner_.setDuration(SpinnerGlyph::kPeriodMs);
    spinner_.setLoopCount(-1);
    connect(&spinner_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        spinnerPhase_ = value.toReal();
        update();
    });

    const SaveButtonAppearance initial = SaveButtonAppearance::forState(true, false, false);
    appearance_ = initial;
    setKind(initial.kind);
    setLabel(labelFor(initial.face));
    setOpacity(initial.opacity);
    setEnabled(initial.enabled);
}

QuilloButtonLabel SaveButton::labelFor(SaveButtonAppearance::Face face) {
    QuilloButtonLabel label;
    label.setSpacing(kLabelSpacing).setHorizontalPadding(kLabelPadding);
    switch (face) {
        case SaveButtonAppearance::Face::saved: {
            const QFont glyphFont = Fonts::system(TypeScale::body, QFont::Bold);
            const qreal side = QFontMetricsF(glyphFont).capHeight() + 2;
            label.addCustom(QSizeF(side, side), &paintCheckMark).addText(QStringLiteral("Saved"));
            break;
        }
        case SaveButtonAppearance::Face::working:
            // As tall as a line of the label's font, so the button keeps its height.
            label.addCustom(QSizeF(kIndicatorSide, QFontMetricsF(font()).height()),
                            [this](QPainter& painter, const QRectF& box, const QColor&) {
                                QRectF square(QPointF(0, 0), QSizeF(kIndicatorSide, kIndicatorSide));
                                square.moveCenter(box.center());
                                SpinnerGlyph::paint(painter, square, Qt::white, spinnerPhase_);
                            });
            break;
        case SaveButtonAppearance::Face::save:
            label.addText(QStringLiteral("Save"))
                .addIcon(LineIcon(IconPaths::arrowRight(), 1.6, false), QSizeF(13, 13));
            break;
    }
    return label;
}

void SaveButton::setAppearance(const SaveButtonAppearance& appearance, const QEasingCurve& curve,
                               int durationMs) {
    if (appearance == appearance_) {
        return;
    }
    const bool faceChanged = appearance.face != appearance_.face;
    if (durationMs > 0) {
        from_ = Look{kind(), label(), opacity()};
        transition_.stop();
        transition_.setEasingCurve(curve);
        transition_.setDuration(durationMs);
        progress_ = 0;
        transition_.start();
    } else if (from_) {
        transition_.stop();
        from_.reset();
        progress_ = 1;
    }
    appearance_ = appearance;
    setKind(appearance.kind);
    if (faceChanged) {
        setLabel(labelFor(appearance.face));
    }
    setOpacity(appearance.opacity);
    setEnabled(appearance.enabled);
    followSpinner();
    update();
}

void SaveButton::followSpinner() {
    const bool turning = appearance_.face == SaveButtonAppearance::Face::working;
    if (turning && spinner_.state() != QAbstractAnimation::Running) {
        spinner_.start();
    } else if (!turning) {
        spinner_.stop();
    }
}

void SaveButton::paintEvent(QPaintEvent* event) {
    if (!from_) {
        QuilloButton::paintEvent(event);
        return;
    }
    // The old face at full strength with the new one fading in over it, so
    // the fill never thins out; the pair then at the opacity between the two.
    const qreal ratio = devicePixelRatioF();
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        const QRectF bounds(rect());
        QuilloButtonStyle(from_->kind).paint(layerPainter, bounds, from_->label, font(), pressAmount());
        QuilloButtonStyle(kind()).paint(layerPainter, bounds, label(), font(), pressAmount(), progress_);
    }
    QPainter painter(this);
    painter.setOpacity(from_->opacity + (opacity() - from_->opacity) * progress_);
    painter.drawImage(QPointF(), layer);
}

}  // namespace kestro
