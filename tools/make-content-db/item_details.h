#pragma once

#include <QHash>
#include <QList>
#include <QString>

class RandomSource;
struct Post;

// The columns around an item's text: edit stamp, excerpt, comments, thumbnail, source
// link, reading time, and the postmeta text.
namespace ItemDetails {

struct SeriesInfo {
    QString slug;
    int episodes = 0;
};

// Reading minutes for an HTML body, 1..30.
int readingMinutes(const QString &html);

// Fills one item. Edits stay at or before `latestEdit`; `series` describes the item's
// series for series and episodes.
void fill(RandomSource &random, Post &post, const QString &siteBaseUrl, qint64 latestEdit, const SeriesInfo &series);

// Fills all items, then plants the odd values a real archive has: reading time 0 or
// missing, junk two- and three-character source links. Assigns postmeta IDs in ID order.
void fillAll(RandomSource &random, QList<Post> &posts, const QString &siteBaseUrl, qint64 latestEdit,
    const QHash<int, SeriesInfo> &seriesByIndex);

} // namespace ItemDetails
