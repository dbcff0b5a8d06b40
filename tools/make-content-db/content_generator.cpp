/*
 * Generates the whole archive from the settings by passing one list of posts through successive
 * stages. IDs, layout and dates create the posts; writers, serials, titles and slugs are filled in
 * next, then bodies, then details. The order matters because later stages read what earlier ones
 * wrote: bodies, for instance, embed titles and slugs. Each stage draws from a random stream
 * derived from the seed and its own stage number.
 */
#include "content_generator.h"

#include "body_builder.h"
#include "constants/demo_items.h"
#include "gen_types.h"
#include "id_plan.h"
#include "item_details.h"
#include "item_naming.h"
#include "nukta_keyboards.h"
#include "random_source.h"
#include "serials.h"
#include "slug_maker.h"
#include "timeline.h"
#include "timestamps.h"
#include "type_layout.h"
#include "type_plan.h"
#include "writer_roster.h"

#include <QSet>

namespace {
// One stream per stage: a change in what one stage draws leaves the others as they were.
enum Stage : std::uint64_t {
    // The values select the streams, running from 1 to 8. A stage inserted in the middle would
    // renumber those after it and change their output, so new ones belong at the end.
    typesStage = 1,
    idsStage,
    layoutStage,
    datesStage,
    writersStage,
    namesStage,
    bodiesStage,
    detailsStage
};

// The three lists run in parallel: entry i of each describes the same post, so layout and dates
// need at least as many entries as ids.
QList<Post> postsFromLayout(const QList<int> &ids, const QList<Slot> &layout, const QList<qint64> &dates)
{
    QList<Post> posts;
    posts.reserve(ids.size());
    for (qsizetype i = 0; i < ids.size(); ++i) {
        Post p;
        p.id = ids[i];
        p.type = layout[i].type;
        p.series = layout[i].series;
        p.episode = layout[i].episode;
        p.date = dates[i];
        // Layout index 0 becomes menu order 1; other types keep the default 0.
        if (p.type == GenTypes::page)
            p.menuOrder = layout[i].page + 1; // pages keep their catalogue order in menus
        posts.append(p);
    }
    return posts;
}

// A few items get titles over 50 characters, to stress list layouts.
QSet<int> pickLongTitles(RandomSource &random, const QList<Post> &posts)
{
    QList<int> candidates;
    for (const Post &p : posts)
        if (GenTypes::hasWordTitle(p.type) && p.type != GenTypes::series && p.type != GenTypes::episode
            && !p.nuktaTitle)
            candidates.append(p.id);
    random.shuffle(candidates);
    // One post in 300, at least one, but no more than there are candidates: 4400 posts give 14,
    // while 200 give 0, raised to 1. Taking the front of a shuffled list picks without repeats.
    const qsizetype count = qMin(candidates.size(), qMax<qsizetype>(1, posts.size() / 300));
    return QSet<int>(candidates.begin(), candidates.begin() + count);
}

// About ten items of a full archive are 50-150 KB long: the app's worst case to render.
QSet<int> pickLongBodies(RandomSource &random, const QList<Post> &posts)
{
    QList<int> candidates;
    for (const Post &p : posts)
        if (p.type == GenTypes::post || p.type == u"history" || p.type == u"pearl")
            candidates.append(p.id);
    random.shuffle(candidates);
    // Multiplying first keeps the integer division useful: 4400 posts give 10 and 1000 give 2,
    // whereas 10 / 4400 alone would be 0.
    const qsizetype count = qMin(candidates.size(), qMax<qsizetype>(1, posts.size() * 10 / 4400));
    return QSet<int>(candidates.begin(), candidates.begin() + count);
}

// Titles and slugs must be final here, because they are copied into the link targets before the
// first body is written. Every post is a target, so a body may link to its own post.
void writeBodies(RandomSource &random, QList<Post> &posts, const QString &site)
{
    QList<LinkTarget> targets;
    for (const Post &p : posts)
        targets.append({p.id, p.type, p.name, p.title});
    const BodyBuilder bodies(site, targets);
    const QSet<int> longBodies = pickLongBodies(random, posts);

    for (Post &p : posts) {
        if (p.type == GenTypes::page)
            p.content = bodies.page(random, p);
        else if (p.type == GenTypes::poem)
            p.content = bodies.poem(random);
        else if (p.type == GenTypes::gallery)
            p.content = bodies.gallery(random, p);
        else if (p.type == GenTypes::poster)
            p.content = bodies.poster(random, p);
        else if (longBodies.contains(p.id))
            p.content = bodies.article(random, p, random.between(50'000, 150'000));
        else if (p.type == GenTypes::series)
            p.content = bodies.article(random, p, random.between(600, 1800));
        else
            p.content = bodies.article(
                random, p, random.chance(600) ? random.between(1000, 2600) : random.between(2600, 5200));
    }
}
} // namespace

Content ContentGenerator::shipped(const GeneratorSettings &settings)
{
    const RandomSource root(settings.seed);
    RandomSource typesRandom = root.stream(typesStage);
    RandomSource idsRandom = root.stream(idsStage);
    RandomSource layoutRandom = root.stream(layoutStage);
    RandomSource datesRandom = root.stream(datesStage);
    RandomSource writersRandom = root.stream(writersStage);
    RandomSource namesRandom = root.stream(namesStage);
    RandomSource bodiesRandom = root.stream(bodiesStage);
    RandomSource detailsRandom = root.stream(detailsStage);

    // Below the minimum size both demo collections are empty, and the later stages treat no item
    // as a demo.
    const QList<int> demoIds = settings.items >= DemoItems::minimumItems ? DemoItems::all() : QList<int>();
    const QSet<int> demoSet(demoIds.begin(), demoIds.end());

    const TypePlan plan = TypePlanning::plan(typesRandom, settings.items);
    const QList<int> ids = IdPlanning::plan(idsRandom, settings.items, demoIds);
    const QList<Slot> layout = TypeLayout::layOut(layoutRandom, plan, ids, demoSet);
    QList<Post> posts = postsFromLayout(ids, layout, Timeline::datesForIds(datesRandom, ids));
    // Continues the stream that datesForIds drew from, so these two calls must keep their order.
    Timeline::publishSomeLate(datesRandom, posts);

    Roster roster = WriterRoster::make(writersRandom, settings.items);
    WriterRoster::assign(writersRandom, posts, roster, demoSet);
    Serials::number(posts);

    SlugMaker slugs;
    ItemNaming naming(slugs);
    const QSet<int> longTitles = pickLongTitles(namesRandom, posts);
    // Runs before writeBodies, whose links and image addresses contain the titles and slugs set
    // here.
    for (Post &p : posts)
        naming.name(namesRandom, p, longTitles.contains(p.id));

    writeBodies(bodiesRandom, posts, settings.siteBaseUrl);

    QHash<int, ItemDetails::SeriesInfo> seriesInfo;
    // Keeps the highest episode number seen as the episode count, which works because episodes are
    // numbered from 1: numbers 2, 1 and 3 give 3. A series without episodes gets no entry.
    for (const Post &p : posts)
        if (p.type == GenTypes::episode)
            seriesInfo[p.series] = {naming.seriesSlug(p.series), qMax(seriesInfo[p.series].episodes, p.episode)};
    qint64 lastDate = 0;
    for (const Post &p : posts)
        lastDate = qMax(lastDate, p.date);
    // The time passed on lies one day after the newest post, so it depends on the content and not
    // on the clock.
    ItemDetails::fillAll(detailsRandom, posts, settings.siteBaseUrl, lastDate + Timestamps::day, seriesInfo);

    Content content{posts, roster.users};
    // Comes last so that it works on the finished titles and bodies.
    NuktaKeyboards::apply(content);
    return content;
}
