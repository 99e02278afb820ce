#include "platform/core/ByteCountFormatter.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace kestro {

namespace {

struct Unit {
    const char16_t* name;
    int decimals;
};

constexpr std::array<Unit, 7> kUnits{{
    {u"KB", 0},
    {u"MB", 1},
    {u"GB", 2},
    {u"TB", 2},
    {u"PB", 2},
    {u"EB", 2},
    {u"ZB", 2},
}};

}  // namespace

QString formatByteCount(std::int64_t bytes) {
    if (bytes == 0) {
        return QStringLiteral("Zero KB");
    }
    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    // Magnitude as a double: exact below 2^53, and the larger values are
    // written with two decimals only.
    const double magnitude = std::fabs(static_cast<double>(bytes));
    if (magnitude < 1000.0) {
        return sign + QString::number(static_cast<std::int64_t>(magnitude)) +
               (magnitude == 1.0 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }

    double value = magnitude / 1000.0;
    std::size_t unit = 0;
    for (;;) {
        const double scale = std::pow(10.0, kUnits[unit].decimals);
        const double rounded = std::round(value * scale) / scale;
        if (rounded < 1000.0 || unit + 1 == kUnits.size()) {
            value = rounded;
            break;
        }
        value /= 1000.0;
        ++unit;
    }

    QString number = QLocale::c().toString(value, 'f', kUnits[unit].decimals);
    if (number.contains(u'.')) {
        while (number.endsWith(u'0')) {
            number.chop(1);
        }
        if (number.endsWith(u'.')) {
            number.chop(1);
        }
    }
    return sign + number + u' ' + QString::fromUtf16(kUnits[unit].name);
}

}  // namespace kestro
