#include "ui/dialogs/FormatRow.h"

#include "platform/core/ByteCountFormatter.h"
#include "ui/design/FocusRing.h"
#include "ui/design/Fonts.h"
#include "ui/design/Palette.h"
#include "ui/design/Spacing.h"
#include "ui/design/Tag.h"
#include "ui/design/TypeScale.h"
#include "ui/icons/IconPaths.h"
#include "ui/icons/LineIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestro {

namespace {

constexpr qreal kLineSpacing = Spacing::s4;
constexpr qreal kDetailSpacing = Spacing::s8;
constexpr qreal kPressedOpacity = 0.7;

QFont labelFont() {
    return Fonts::system(TypeScale::bodyLarge, QFont::DemiBold);
}

QFont sizeFont() {
    return Fonts::monospaced(TypeScale::caption);
}

qreal labelHeight() {
    return QFontMetricsF(labelFont()).height();
}

QSizeF tagSize(const Format& format) {
    return Tag::size(format.ext);
}

}  // namespace

FormatRow::FormatRow(Format format, QWidget* parent) : QAbstractButton(parent), format_(std::move(format)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, FocusRing::roundedRect(8));
    setText(format_.label());
}

QString FormatRow::sizeText() const {
    return format_.filesizeBytes ? formatByteCount(*format_.filesizeBytes) : QString();
}

QSize FormatRow::sizeHint() const {
    const qreal height = kPadding + labelHeight() + kLineSpacing + tagSize(format_).height() + kPadding;
    const qreal width = kPadding + QFontMetricsF(labelFont()).horizontalAdvance(format_.label()) + kSpacing +
                        kGlyph + kPadding;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize FormatRow::minimumSizeHint() const {
    return {2 * kPadding + kSpacing + kGlyph, sizeHint().height()};
}

void FormatRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF content = QRectF(rect()).adjusted(kPadding, kPadding, -kPadding, -kPadding);

    QRectF glyph(0, 0, kGlyph, kGlyph);
    glyph.moveCenter(QPointF(content.right() - kGlyph / 2.0, content.center().y()));
    LineIcon(IconPaths::downloadCircle(), 0, true).paint(painter, glyph, Palette::accent());

    // The text column gives way to the glyph.
    const qreal columnWidth = std::max<qreal>(0, glyph.left() - kSpacing - content.left());
    const qreal top = content.center().y() - (labelHeight() + kLineSpacing + tagSize(format_).height()) / 2;
    const QFont font = labelFont();
    painter.setFont(font);
    painter.setPen(Palette::ink());
    const QRectF labelRect(content.left(), top, columnWidth, labelHeight());
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(format_.label(), Qt::ElideRight, columnWidth));

    const QSizeF tag = tagSize(format_);
    const QRectF tagRect(QPointF(content.left(), labelRect.bottom() + kLineSpacing), tag);
    Tag::paint(painter, tagRect, format_.ext, Palette::inkSecondary(), false);

    const QString size = sizeText();
    if (!size.isEmpty()) {
        painter.setFont(sizeFont());
        painter.setPen(Palette::inkMuted());
        const QRectF sizeRect(
            tagRect.right() + kDetailSpacing, tagRect.top(),
            std::max<qreal>(0, content.left() + columnWidth - tagRect.right() - kDetailSpacing),
            tag.height());
        painter.drawText(sizeRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, size);
    }
}

}  // namespace kestro
