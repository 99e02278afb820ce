#pragma once

#include <QDateTime>
#include <QString>

namespace kestro {

// A moment told relative to now in English words, the way people say it:
// "now", "in 5 seconds", "3 minutes ago", "2 hours ago", "yesterday",
// "tomorrow", "3 days ago", "last week", "in 2 weeks", "next month",
// "last year". Near days, weeks, months and years that have a name are
// named; every other distance is a count of its largest whole unit.
//
// The distance is taken on the calendar of now's time zone. Seconds,
// minutes and hours are rounded to the nearest whole unit (2 h 40 min is
// "3 hours"); days and longer count the calendar boundaries crossed, so
// 23:00 yesterday seen at 10:00 is "11 hours ago" while 08:00 yesterday is
// "yesterday", whatever the hours between.
class RelativeDate {
public:
    RelativeDate() = delete;

    // `date` relative to `now`; weeks begin on `firstDayOfWeek`. Empty when
    // either moment is invalid.
    static QString text(const QDateTime& date, const QDateTime& now, Qt::DayOfWeek firstDayOfWeek);
    // The same with the week of the user's locale.
    static QString text(const QDateTime& date, const QDateTime& now);
};

}  // namespace kestro
