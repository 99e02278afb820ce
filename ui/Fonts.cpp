#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace kestro {

QFont Fonts::system(qreal points, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QFont Fonts::tracked(QFont font, qreal points) {
    // Qt spaces letters in pixels; convert at the resolution Qt sizes fonts with.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    font.setLetterSpacing(QFont::AbsoluteSpacing, points * dpi / 72.0);
    return font;
}

const QFont& Fonts::titleFont() {
    static const QFont font = system(22, QFont::DemiBold);
    return font;
}

const QFont& Fonts::headlineFont() {
    static const QFont font = system(16, QFont::DemiBold);
    return font;
}

}  // namespace kestro
