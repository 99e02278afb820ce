#include "ui/screens/settings/RelativeDate.h"

#include <QLocale>
#include <QTimeZone>
#include <array>
#include <cstdlib>
#include <optional>

namespace kestro {

namespace {

// The calendar units, largest first.
enum Unit { year, month, week, day, hour, minute, second, unitCount };

constexpr qint64 kMsecsPerSecond = 1000;
constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kDaysPerWeek = 7;

struct Components {
    std::array<qint64, unitCount> values{};
    // What is left below a second, with the sign of the distance.
    qint64 msecs = 0;
};

struct UnitValue {
    Unit unit;
    qint64 value;
};

// The distance from `from` to `to` in calendar units, each as large as it
// goes without passing `to`: whole years first, then months, weeks, days,
// hours, minutes and seconds. All values share the sign of the distance.
Components difference(const QDateTime& from, const QDateTime& to) {
    Components components;
    const qint64 sign = to >= from ? 1 : -1;
    const auto reached = [&](const QDateTime& candidate) {
        return sign > 0 ? candidate <= to : candidate >= to;
    };

    qint64 years = to.date().year() - from.date().year();
    while (years != 0 && !reached(from.addYears(static_cast<int>(years)))) {
        years -= sign;
    }
    QDateTime base = from.addYears(static_cast<int>(years));

    qint64 months = (qint64{to.date().year()} * 12 + to.date().month()) -
                    (qint64{base.date().year()} * 12 + base.date().month());
    while (months != 0 && !reached(base.addMonths(static_cast<int>(months)))) {
        months -= sign;
    }
    base = base.addMonths(static_cast<int>(months));

    qint64 days = base.date().daysTo(to.date());
    while (days != 0 && !reached(base.addDays(days))) {
        days -= sign;
    }
    base = base.addDays(days);

    const qint64 msecs = base.msecsTo(to);
    const qint64 seconds = msecs / kMsecsPerSecond;
    components.values[year] = years;
    components.values[month] = months;
    components.values[week] = days / kDaysPerWeek;
    components.values[day] = days % kDaysPerWeek;
    components.values[hour] = seconds / kSecondsPerHour;
    components.values[minute] = seconds % kSecondsPerHour / kSecondsPerMinute;
    components.values[second] = seconds % kSecondsPerMinute;
    components.msecs = msecs % kMsecsPerSecond;
    return components;
}

// The distance in whole seconds, the part below a second rounded.
Components roundedDifference(const QDateTime& from, const QDateTime& to) {
    const Components exact = difference(from, to);
    if (std::abs(exact.msecs) * 2 > kMsecsPerSecond) {
        return difference(from, to.addSecs(exact.msecs > 0 ? 1 : -1));
    }
    return exact;
}

std::optional<UnitValue> largestNonZero(const Components& components, int after = -1) {
    for (int unit = after + 1; unit < unitCount; ++unit) {
        if (components.values[unit] != 0) {
            return UnitValue{static_cast<Unit>(unit), components.values[unit]};
        }
    }
    return std::nullopt;
}

// How many of `smaller` make one `larger`, for the units that are rounded.
qint64 unitsIn(Unit smaller, Unit larger) {
    const auto seconds = [](Unit unit) {
        return unit == hour ? kSecondsPerHour : unit == minute ? kSecondsPerMinute : 1;
    };
    return seconds(larger) / seconds(smaller);
}

// Hours, minutes and seconds: the largest unit, rounded half away from zero
// by the next non-zero unit.
UnitValue rounded(const Components& components, UnitValue largest) {
    const std::optional<UnitValue> next = largestNonZero(components, largest.unit);
    if (next && std::abs(next->value) * 2 >= unitsIn(next->unit, largest.unit)) {
        largest.value += next->value > 0 ? 1 : -1;
    }
    return largest;
}

// The first moment of the day, week, month or year that holds `now`.
QDateTime startOfPeriod(Unit unit, const QDateTime& now, Qt::DayOfWeek firstDayOfWeek) {
    const QDate today = now.date();
    QDate first = today;
    switch (unit) {
        case year:
            first = QDate(today.year(), 1, 1);
            break;
        case month:
            first = QDate(today.year(), today.month(), 1);
            break;
        case week:
            first = today.addDays(-((today.dayOfWeek() - firstDayOfWeek + kDaysPerWeek) % kDaysPerWeek));
            break;
        default:
            break;
    }
    return first.startOfDay(now.timeZone());
}

QDateTime startOfNextPeriod(Unit unit, const QDateTime& start) {
    switch (unit) {
        case year:
            return start.addYears(1);
        case month:
            return start.addMonths(1);
        case week:
            return start.addDays(kDaysPerWeek);
        default:
            return start.addDays(1);
    }
}

// Days and longer: the distance counted from the edge of now's own period
// that faces the date (its first moment for a later date, its last second
// for an earlier one), so that the calendar boundaries crossed decide.
UnitValue aligned(const QDateTime& date, const QDateTime& now, UnitValue largest,
                  Qt::DayOfWeek firstDayOfWeek) {
    const QDateTime start = startOfPeriod(largest.unit, now, firstDayOfWeek);
    const QDateTime edge = now < date ? start : startOfNextPeriod(largest.unit, start).addSecs(-1);
    return largestNonZero(difference(edge, date)).value_or(largest);
}

QString count(qint64 value, const char* singular) {
    const qint64 magnitude = std::abs(value);
    QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(magnitude) + QLatin1Char(' ') +
                   QLatin1String(singular);
    if (magnitude != 1) {
        text += QLatin1Char('s');
    }
    return value > 0 ? QStringLiteral("in ") + text : text + QStringLiteral(" ago");
}

QString phrase(UnitValue distance) {
    static constexpr std::array<const char*, unitCount> kUnitNames{"year", "month",  "week",  "day",
                                                                   "hour", "minute", "second"};
    const char* name = kUnitNames.at(distance.unit);
    switch (distance.unit) {
        case year:
        case month:
        case week:
            if (distance.value == -1) {
                return QStringLiteral("last ") + QLatin1String(name);
            }
            if (distance.value == 0) {
                return QStringLiteral("this ") + QLatin1String(name);
            }
            if (distance.value == 1) {
                return QStringLiteral("next ") + QLatin1String(name);
            }
            break;
        case day:
            if (distance.value == -1) {
                return QStringLiteral("yesterday");
            }
            if (distance.value == 0) {
                return QStringLiteral("today");
            }
            if (distance.value == 1) {
                return QStringLiteral("tomorrow");
            }
            break;
        case hour:
        case minute:
            if (distance.value == 0) {
                return QStringLiteral("this ") + QLatin1String(name);
            }
            break;
        case second:
            if (distance.value == 0) {
                return QStringLiteral("now");
            }
            break;
        case unitCount:
            break;
    }
    return count(distance.value, name);
}

}  // namespace

QString RelativeDate::text(const QDateTime& date, const QDateTime& now, Qt::DayOfWeek firstDayOfWeek) {
    if (!date.isValid() || !now.isValid()) {
        return {};
    }
    // One calendar for both: now's time zone.
    const QTimeZone zone = now.timeZone();
    const QDateTime here = now.toTimeZone(zone);
    const QDateTime then = date.toTimeZone(zone);

    const Components components = roundedDifference(here, then);
    const std::optional<UnitValue> largest = largestNonZero(components);
    if (!largest) {
        return phrase({second, 0});
    }
    if (largest->unit >= hour) {
        return phrase(rounded(components, *largest));
    }
    return phrase(aligned(then, here, *largest, firstDayOfWeek));
}

QString RelativeDate::text(const QDateTime& date, const QDateTime& now) {
    return text(date, now, QLocale().firstDayOfWeek());
}

}  // namespace kestro
