/*
 * Turns generated content into a later state of the same site by deleting, editing and adding
 * posts in place, in that order. The steps share one random stream and one snapshot time, the
 * latest stamp found before anything changes. Edits and new posts are dated after that snapshot.
 * The nukta rewrite runs last because the earlier steps bring in new text.
 */
#include "site_variant.h"

#include "bengali_words.h"
#include "body_builder.h"
#include "constants/demo_items.h"
#include "gen_types.h"
#include "item_details.h"
#include "item_naming.h"
#include "nukta_keyboards.h"
#include "random_source.h"
#include "slug_maker.h"
#include "timestamps.h"
#include "writer_roster.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
// Salt that gives this stage its own random stream.
constexpr std::uint64_t siteStage = 100;

// Series, episodes, galleries, posters and pages are not listed and so are never deleted.
const QStringList deletableTypes = {u"post"_qs, u"pearl"_qs, u"history"_qs, u"parenting"_qs, u"poem"_qs, u"drive"_qs};

// Latest publishing or edit stamp, or 0 for an empty list.
qint64 snapshotOf(const QList<Post> &posts)
{
    qint64 latest = 0;
    for (const Post &p : posts)
        latest = qMax(latest, qMax(p.date, p.modified));
    return latest;
}

// Copies the posts' current names and titles, so call it again after the list changes.
QList<LinkTarget> linkTargets(const QList<Post> &posts)
{
    QList<LinkTarget> targets;
    for (const Post &p : posts)
        targets.append({p.id, p.type, p.name, p.title});
    return targets;
}

void deleteSome(RandomSource &random, QList<Post> &posts)
{
    const QSet<int> demo(DemoItems::all().begin(), DemoItems::all().end());
    QList<int> candidates;
    for (const Post &p : posts)
        if (deletableTypes.contains(p.type) && !demo.contains(p.id))
            candidates.append(p.id);
    random.shuffle(candidates);
    // One post in a hundred, but at least one: 4400 posts lose 44. Fewer go if the candidates run
    // out.
    const qsizetype count = qMax<qsizetype>(1, posts.size() / 100);
    const QSet<int> gone(candidates.begin(), candidates.begin() + qMin(count, candidates.size()));
    posts.removeIf([&](const Post &p) { return gone.contains(p.id); });
}

void editSome(RandomSource &random, QList<Post> &posts, const BodyBuilder &bodies, qint64 snapshot)
{
    QList<qsizetype> picks;
    for (qsizetype i = 0; i < posts.size(); ++i)
        picks.append(i);
    random.shuffle(picks);
    // One post in fifty, at least one; 4400 posts give 88 edits.
    const qsizetype count = qMax<qsizetype>(1, posts.size() / 50);
    for (qsizetype k = 0; k < qMin(count, picks.size()); ++k) {
        Post &p = posts[picks[k]];
        p.modified = snapshot + random.between(Timestamps::hour, 90 * Timestamps::day);
        // Page titles are fixed, numbered titles are digits and episode titles follow their
        // series, so these stay. The slug is kept even when the title changes.
        if (GenTypes::hasWordTitle(p.type) && p.type != GenTypes::episode && random.chance(500))
            p.title += u' ' + random.pick(BengaliWords::nouns());
        const QString note = bodies.revisionNote(random);
        p.content = random.chance(600) ? p.content + u'\n' + note : note + u'\n' + p.content;
        // Planted reading times of 0 or none are left as they are.
        if (p.estimated.value_or(0) > 0)
            p.estimated = ItemDetails::readingMinutes(p.content);
    }
}

QList<QString> newItemTypes(RandomSource &random, qsizetype count)
{
    QList<QString> types;
    QList<int> weights;
    QStringList pool;
    for (const auto &info : GenTypes::all()) {
        if (info.type == GenTypes::page || info.type == GenTypes::series || info.type == GenTypes::episode)
            continue;
        pool.append(info.type);
        // The table gives "post" no share of its own, only the remainder, so it gets a set weight
        // here.
        weights.append(info.type == GenTypes::post ? 400 : info.perMille);
    }
    // A new series starts when there is room for it and two or three episodes.
    if (count >= 6) {
        // The series and its episodes take at most four places, leaving at least two of six for
        // other types.
        types.append(GenTypes::series);
        for (qint64 e = random.between(2, 3); e > 0; --e)
            types.append(GenTypes::episode);
    }
    while (types.size() < count)
        types.insert(qsizetype(random.below(std::uint64_t(types.size()) + 1)), pool[random.weighted(weights)]);
    return types; // inserting never reorders, so the series still precedes its episodes
}

// Appends new writers and posts, continuing the IDs, serials, series indexes and meta IDs from the
// highest values still present. Slugs in use are reserved first so that new names can take account
// of them.
void addSome(RandomSource &random, Content &content, const QString &site, qint64 snapshot)
{
    QList<Post> &posts = content.posts;
    QHash<QString, int> lastSerial;
    int lastId = 0;
    int lastSeries = -1;
    int lastMetaId = 0;
    SlugMaker slugs;
    QSet<int> authors;
    QSet<int> users;
    for (const Writer &w : content.users)
        if (w.nicename != WriterRoster::placeholderName)
            users.insert(w.id);
    for (const Post &p : posts) {
        lastSerial[p.type] = qMax(lastSerial.value(p.type), p.serial.value_or(0));
        lastId = qMax(lastId, p.id);
        lastSeries = qMax(lastSeries, p.series);
        lastMetaId = qMax(lastMetaId, p.metaId);
        slugs.reserve(p.type, p.name);
        // Only real users who already have a post count as existing writers.
        if (users.contains(p.author))
            authors.insert(p.author);
    }
    QList<int> writers(authors.begin(), authors.end());
    // QSet order can differ from run to run; sorting makes the same seed pick the same authors.
    std::sort(writers.begin(), writers.end());
    QList<int> newcomers;
    for (qint64 n = random.between(1, 2); n > 0; --n)
        newcomers.append(
            WriterRoster::addWriter(random, content.users, snapshot - random.between(1, 30) * Timestamps::day));

    // 1.5% of the posts, at least two: 4356 posts give 65 new ones.
    const QList<QString> types = newItemTypes(random, qMax<qsizetype>(2, posts.size() * 15 / 1000));
    ItemNaming naming(slugs);
    qint64 date = snapshot;
    int id = lastId;
    int episode = 0;
    int seriesAuthor = 0;
    QList<Post> added;
    for (const QString &type : types) {
        Post p;
        p.type = type;
        p.id = id += int(random.between(1, 3));
        // Date and ID both build on the previous item, so new posts rise in both.
        p.date = date += random.between(2 * Timestamps::hour, 3 * Timestamps::day);
        p.serial = ++lastSerial[type];
        p.author = random.chance(300) ? random.pick(newcomers) : random.pick(writers);
        if (type == GenTypes::series) {
            // lastSeries stays unchanged because newItemTypes yields at most one series; its
            // episodes get the same index.
            p.series = lastSeries + 1;
            seriesAuthor = p.author;
        } else if (type == GenTypes::episode) {
            p.series = lastSeries + 1;
            p.episode = ++episode;
            // Replaces the author drawn above, so a series and its episodes share one writer.
            p.author = seriesAuthor;
        }
        // Naming needs the serial, series and episode set above.
        naming.name(random, p);
        added.append(p);
    }

    QList<Post> all = posts + added;
    // Built once every new post has a name, so the new posts are link targets too.
    const BodyBuilder bodies(site, linkTargets(all));
    // By now `episode` holds the number of episodes added.
    const ItemDetails::SeriesInfo newSeries{naming.seriesSlug(lastSeries + 1), episode};
    for (Post &p : added) {
        if (p.type == GenTypes::poem)
            p.content = bodies.poem(random);
        else if (p.type == GenTypes::gallery)
            p.content = bodies.gallery(random, p);
        else if (p.type == GenTypes::poster)
            p.content = bodies.poster(random, p);
        else
            p.content = bodies.article(random, p, random.between(1000, 5000));
        // The item's own date as the edit limit leaves new posts unedited.
        ItemDetails::fill(random, p, site, p.date, newSeries);
        if (!p.meta.isEmpty())
            p.metaId = ++lastMetaId;
    }
    posts.append(added);
}
} // namespace

void SiteVariant::apply(Content &content, const GeneratorSettings &settings)
{
    RandomSource random = RandomSource(settings.seed).stream(siteStage);
    const qint64 snapshot = snapshotOf(content.posts);
    deleteSome(random, content.posts);
    // Targets are gathered after the deletion, so removed posts are not among them.
    editSome(random, content.posts, BodyBuilder(settings.siteBaseUrl, linkTargets(content.posts)), snapshot);
    addSome(random, content, settings.siteBaseUrl, snapshot);
    NuktaKeyboards::apply(content);
}
