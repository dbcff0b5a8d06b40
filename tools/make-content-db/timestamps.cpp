/*
 * Converts between calendar dates and plain second counts by counting whole days from the epoch.
 * Formatting splits a stamp with division and remainder, which round towards zero, so it needs
 * stamps that are not negative.
 */
#include "timestamps.h"

#include <QDate>

namespace {
const QDate epoch(1970, 1, 1);
}

qint64 Timestamps::fromCalendar(int year, int month, int dayOfMonth, int hours, int minutes, int seconds)
{
    return epoch.daysTo(QDate(year, month, dayOfMonth)) * day + hours * hour + minutes * minute + seconds;
}

QString Timestamps::format(qint64 stamp)
{
    // A stamp of 90061 is day 1 with 3661 seconds left: 1970-01-02 01:01:01.
    const QDate date = epoch.addDays(stamp / day);
    const qint64 secondOfDay = stamp % day;
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
        int(secondOfDay / hour), int(secondOfDay % hour / minute), int(secondOfDay % minute));
}

QString Timestamps::formatGmt(qint64 localStamp) { return format(localStamp - siteUtcOffset); }

QString Timestamps::uploadsFolder(qint64 stamp)
{
    const QDate date = epoch.addDays(stamp / day);
    return QString::asprintf("%04d/%02d", date.year(), date.month());
}
