#pragma once

#include <QString>

namespace kestro {

// What Kestro shows of text that comes from outside (a page's title, an
// uploader's name, a site's address): the text without the controls that
// turn the direction of what follows them (U+202A to U+202E, U+2066 to
// U+2069), so that a title cannot make a tile read "… exe.mp4" when it holds
// "… 4pm.exe". Everything else, right-to-left letters included, is shown as
// it is. The stored text keeps the controls; search reads it as it is.
QString shownText(const QString& outside);

// Whether `character` is one of the controls shownText() drops.
bool isDirectionControl(QChar character);

}  // namespace kestro
