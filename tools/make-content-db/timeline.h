#pragma once

#include <QList>

class RandomSource;
struct Post;

namespace Timeline {

// First and last publishing stamps of the shipped archive, site-local.
qint64 archiveStart();
qint64 archiveEnd();

// A publishing stamp for each ascending ID, strictly increasing with the ID, spread over
// the archive's years in proportion to the IDs (gaps in IDs are gaps in time).
QList<qint64> datesForIds(RandomSource &random, const QList<int> &ids);

// A few articles sat as drafts and were published weeks after their ID was taken, so
// date order and ID order differ for them. Keeps all stamps distinct.
void publishSomeLate(RandomSource &random, QList<Post> &posts);

} // namespace Timeline
