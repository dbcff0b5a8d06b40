/*
 * Fills the columns around an item's text from random draws and from what the item already holds.
 * fillAll runs fill over the whole list, then overwrites a few values with odd ones, and numbers
 * the postmeta rows last. An item needs its type, date, name and content beforehand, since the
 * thumbnail, reading time and meta text derive from them. Draws come from one shared stream, so
 * adding, dropping or moving one shifts the values after it.
 */
#include "item_details.h"

#include "content_model.h"
#include "gen_types.h"
#include "latin_words.h"
#include "random_source.h"
#include "text_builder.h"
#include "timestamps.h"

#include <QRegularExpression>

namespace {
constexpr int wordsPerMinute = 200;

int views(RandomSource &random)
{
    // Four in five hundred would be too few to notice: 8% of items get 10 to 60 times the base, so
    // the ceiling is 900 * 60 = 54000.
    const qint64 base = random.between(15, 900);
    return int(random.chance(80) ? base * random.between(10, 60) : base);
}

QString metaText(RandomSource &random, const Post &post, const ItemDetails::SeriesInfo &series)
{
    QStringList fields{u"views="_qs + QString::number(views(random))};
    // Only these two branches read `series`; other types may come with an empty one.
    if (post.type == GenTypes::episode) {
        fields.append(u"series_slug="_qs + series.slug);
        fields.append(u"episode="_qs + QString::number(post.episode));
    } else if (post.type == GenTypes::series) {
        fields.append(u"episode_count="_qs + QString::number(series.episodes));
        fields.append(random.chance(700) ? u"status=completed"_qs : u"status=ongoing"_qs);
    } else if (random.chance(150)) {
        fields.append(u"audio=https://example.org/audio/"_qs + post.name + u".mp3"_qs);
    }
    if (random.chance(200))
        fields.append(u"likes="_qs + QString::number(random.between(0, 400)));
    fields.append(random.chance(60) ? u"featured=1"_qs : u"featured=0"_qs);
    return fields.join(u'&');
}

bool needsMeta(RandomSource &random, const Post &post)
{
    if (post.type == GenTypes::episode || post.type == GenTypes::series)
        return true;
    return post.type != GenTypes::page && random.chance(600);
}
} // namespace

int ItemDetails::readingMinutes(const QString &html)
{
    static const QRegularExpression tags(u"<[^>]*>"_qs);
    static const QRegularExpression space(u"\\s+"_qs);
    // A tag becomes a space, not nothing, so "<p>a</p><p>b</p>" counts as two words.
    const QString text = QString(html).replace(tags, u" "_qs);
    const qsizetype words = text.split(space, Qt::SkipEmptyParts).size();
    // Rounds up: 200 words give 1 minute, 201 give 2. An empty body gives 0, which the lower bound
    // lifts to 1.
    const qsizetype minutes = (words + wordsPerMinute - 1) / wordsPerMinute;
    return int(qBound(qsizetype(1), minutes, qsizetype(30)));
}

void ItemDetails::fill(
    RandomSource &random, Post &post, const QString &siteBaseUrl, qint64 latestEdit, const SeriesInfo &series)
{
    // Of 20 equal outcomes, 0 to 10 leave the item unedited, 11 to 17 edit it within three days
    // and 18 to 19 up to 700 days later.
    const auto kind = random.below(20);
    qint64 modified = post.date;
    if (kind >= 11 && kind < 18)
        modified += random.between(10 * Timestamps::minute, 3 * Timestamps::day);
    else if (kind >= 18)
        modified += random.between(3 * Timestamps::day, 700 * Timestamps::day);
    // The publishing date wins over `latestEdit`, so an edit never precedes publication. Passing
    // the item's own date as `latestEdit` therefore makes both stamps equal.
    post.modified = qMax(post.date, qMin(modified, latestEdit));

    if (GenTypes::isArticle(post.type) && random.chance(150))
        post.excerpt = TextBuilder::sentence(random);

    const bool open = post.type != GenTypes::page && random.chance(750);
    post.commentStatus = open ? u"open"_qs : u"closed"_qs;
    const auto talk = random.below(20);
    if (open)
        post.commentCount = int(talk < 11 ? 0 : talk < 18 ? random.between(1, 12) : random.between(13, 120));
    else if (post.type != GenTypes::page && talk < 3)
        post.commentCount = int(random.between(1, 5)); // closed after the discussion

    if (random.chance(920))
        post.thumbnailUrl = u"%1/wp-content/uploads/%2/%3-thumb.jpg"_qs.arg(
            siteBaseUrl, Timestamps::uploadsFolder(post.date), post.name);

    if (random.chance(50))
        post.originalContentLink = u"https://example.org/archive/"_qs + random.pick(LatinWords::slugWords()) + u'/'
            + QString::number(random.between(100, 99999));

    if (post.type != GenTypes::page)
        post.estimated = readingMinutes(post.content);

    if (needsMeta(random, post))
        post.meta = metaText(random, post, series);
}

void ItemDetails::fillAll(RandomSource &random, QList<Post> &posts, const QString &siteBaseUrl, qint64 latestEdit,
    const QHash<int, SeriesInfo> &seriesByIndex)
{
    // An index without an entry yields a default SeriesInfo, which suits items outside a series.
    for (Post &p : posts)
        fill(random, p, siteBaseUrl, latestEdit, seriesByIndex.value(p.series));

    QList<qsizetype> candidates;
    for (qsizetype i = 0; i < posts.size(); ++i)
        if (posts[i].type != GenTypes::page)
            candidates.append(i);
    // Consecutive slices of the shuffled list are disjoint, so no item gets two odd values. With
    // 4400 posts `odd` is 8: positions 0 to 7 get time 0, 8 to 15 none, and 16 to 19 a junk link
    // each.
    random.shuffle(candidates);
    const qsizetype odd = qMax<qsizetype>(2, posts.size() / 500);
    static const QStringList junkLinks = {u"ht"_qs, u"--"_qs, u"htt"_qs, u"n/a"_qs};
    for (qsizetype k = 0; k < candidates.size(); ++k) {
        Post &p = posts[candidates[k]];
        if (k < odd)
            p.estimated = 0;
        else if (k < 2 * odd)
            p.estimated.reset();
        else if (k < 2 * odd + junkLinks.size())
            p.originalContentLink = junkLinks[k - 2 * odd];
    }

    int metaId = 0;
    // Only items with meta text take an ID. One in twenty skips 1 to 4 numbers first, so the IDs
    // rise with gaps.
    for (Post &p : posts)
        if (!p.meta.isEmpty())
            p.metaId = metaId += 1 + (random.chance(50) ? int(random.between(1, 4)) : 0);
}
