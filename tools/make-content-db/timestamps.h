#pragma once

#include <QString>

// Stamps are seconds since 1970-01-01 00:00:00 on the wall clock they describe: the site's
// local time for post_date, UTC for the *_gmt columns. Keeping them as plain numbers keeps
// all date arithmetic exact and free of time-zone lookups.
namespace Timestamps {

constexpr qint64 minute = 60;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;
// The site's local time is UTC+6 all year.
constexpr qint64 siteUtcOffset = 6 * hour;

qint64 fromCalendar(int year, int month, int dayOfMonth, int hours = 0, int minutes = 0, int seconds = 0);

// "YYYY-MM-DD HH:MM:SS", fixed width, so that text order is time order.
QString format(qint64 stamp);
QString formatGmt(qint64 localStamp);

// "YYYY/MM", the uploads folder of media added at that time.
QString uploadsFolder(qint64 stamp);

} // namespace Timestamps
