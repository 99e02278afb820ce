#include "ui/design/Fonts.h"

#include "ui/design/TypeScale.h"

#include <QFontDatabase>

namespace kestro {

QFont Fonts::system(qreal points, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    // Type is measured in the same logical pixels as every other size on
    // screen, so the size is set in pixels, not typographic points.
    font.setPixelSize(qMax(1, qRound(points)));
    font.setWeight(weight);
    return font;
}

QFont Fonts::monospaced(qreal points, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qMax(1, qRound(points)));
    font.setWeight(weight);
    return font;
}

QFont Fonts::tracked(QFont font, qreal points) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, points);
    return font;
}

const QFont& Fonts::titleFont() {
    static const QFont font = system(TypeScale::title, QFont::DemiBold);
    return font;
}

const QFont& Fonts::headlineFont() {
    static const QFont font = system(TypeScale::headline, QFont::DemiBold);
    return font;
}

}  // namespace kestro
