#pragma once

#include <QFont>

namespace kestro {

// Kestro's type. "The system font" is the desktop's general user-interface
// font (QFontDatabase::GeneralFont: Cantarell on GNOME, Noto Sans on Plasma,
// DejaVu Sans where fontconfig has nothing better), always a sans-serif,
// with sizes in points that are logical pixels, taken from TypeScale. Needs
// a QGuiApplication.
class Fonts {
public:
    Fonts() = delete;

    // The system font at a size and weight; semibold is QFont::DemiBold.
    static QFont system(qreal points, QFont::Weight weight = QFont::Normal);

    // The desktop's monospaced font (QFontDatabase::FixedFont) at a size and
    // weight, for figures that should not shift as they change.
    static QFont monospaced(qreal points, QFont::Weight weight = QFont::Normal);

    // The font with extra letter spacing (tracking) after every character,
    // given in points like the font's size.
    static QFont tracked(QFont font, qreal points);

    // Sheet titles: the system font, 22, semibold. Made once, on first use.
    static const QFont& titleFont();
    // Every QuilloButtonStyle label: the system font, 16, semibold.
    static const QFont& headlineFont();
};

}  // namespace kestro
