#include "store/ShownText.h"

#include <algorithm>

namespace kestro {

bool isDirectionControl(QChar character) {
    const char16_t code = character.unicode();
    return (code >= u'\u202A' && code <= u'\u202E') || (code >= u'\u2066' && code <= u'\u2069');
}

QString shownText(const QString& outside) {
    if (std::none_of(outside.begin(), outside.end(), isDirectionControl)) {
        return outside;
    }
    QString shown;
    shown.reserve(outside.size());
    for (const QChar character : outside) {
        if (!isDirectionControl(character)) {
            shown.append(character);
        }
    }
    return shown;
}

}  // namespace kestro
