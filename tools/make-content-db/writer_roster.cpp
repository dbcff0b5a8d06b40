/*
 * Creates the users and decides who wrote which post. The roster is made first, with active
 * writers, idle ones, a placeholder account and one ID that no user has. Assigning then sets the
 * authors in the posts and works back from the post dates to the active writers' registration
 * stamps, so the posts need their dates, types and series numbers beforehand. Writers added later
 * go into the user list only.
 */
#include "writer_roster.h"

#include "gen_types.h"
#include "person_names.h"
#include "random_source.h"
#include "timeline.h"
#include "timestamps.h"

#include <QHash>

namespace {
const QStringList mailDomains = {u"mail.example"_qs, u"inbox.example"_qs, u"post.example"_qs, u"ruvo.example"_qs};

Writer makeWriter(RandomSource &random, int id, const QList<Writer> &existing)
{
    // The first 50 clashes are drawn again; the next one is kept with the user ID appended, so the
    // loop ends even when the names run out. Login and email are derived after that and carry the
    // number too.
    for (int attempt = 0;; ++attempt) {
        const NamePart &given = random.pick(PersonNames::givenNames());
        const NamePart &family = random.pick(PersonNames::familyNames());
        Writer w;
        w.id = id;
        w.displayName = given.bengali + u' ' + family.bengali;
        w.nicename = given.latin + u'-' + family.latin;
        // Romanised and Bengali names map one to one, so a free nicename is a free display name.
        bool clash = false;
        for (const Writer &other : existing)
            clash = clash || other.nicename == w.nicename;
        if (clash && attempt < 50)
            continue;
        if (clash) // names ran out: real sites then get a number appended
            w.nicename += u'-' + QString::number(id);
        w.login = QString(w.nicename).replace(u'-', u'.');
        w.email = w.login + u'@' + random.pick(mailDomains);
        if (random.chance(300))
            w.url = u"https://"_qs + given.latin + u".example"_qs;
        w.decomposedNukta = random.chance(250);
        return w;
    }
}

// A series is left out because its episodes copy its author, so one wrong author would spread to
// all of them.
bool mayBeMisattributed(const Post &p)
{
    return GenTypes::isArticle(p.type) && p.type != GenTypes::series && p.type != GenTypes::episode;
}
} // namespace

// The pointer goes into `users` and may dangle once that list grows. The result is null for
// `missingId`, which is skipped when users are created.
Writer *Roster::writer(int id)
{
    for (Writer &w : users)
        if (w.id == id)
            return &w;
    return nullptr;
}

Roster WriterRoster::make(RandomSource &random, int items)
{
    Roster roster;
    // 4400 items give 45 active writers, and small sites get 5. As there are at least 5,
    // `missingAfter` is at least 1 and below the active count, so the missing ID is always set and
    // falls between active writers.
    const int activeCount = qMax(5, int(qint64(items) * 45 / 4400));
    constexpr int idleCount = 2;
    const int missingAfter = activeCount / 3;

    int id = 1;
    for (int i = 0; i < activeCount + idleCount; ++i) {
        if (i == missingAfter)
            roster.missingId = id++;
        else if (random.chance(120))
            id += int(random.between(1, 3)); // other deleted accounts
        Writer w = makeWriter(random, id, roster.users);
        // The first two writers make sure both nukta forms show up, however small the site.
        if (i < 2)
            w.decomposedNukta = i == 1;
        if (i < activeCount)
            roster.active.append(id);
        else // registered lately, nothing published yet
            w.registered = Timeline::archiveEnd() - random.between(10, 300) * Timestamps::day
                - random.between(0, Timestamps::day);
        roster.users.append(w);
        ++id;
    }

    // Added last with the highest ID, which keeps the list ascending. It is registered two days
    // before the archive starts, so before any item dated within the archive.
    Writer placeholder;
    placeholder.id = id;
    placeholder.login = placeholder.nicename = placeholder.displayName = placeholderName;
    placeholder.email = placeholderName + u"@ruvo.example"_qs;
    placeholder.registered = Timeline::archiveStart() - 2 * Timestamps::day;
    roster.placeholderId = id;
    roster.users.append(placeholder);
    return roster;
}

// One above the highest ID in use, so gaps left by deleted accounts, the missing ID among them,
// are not filled while the higher users remain.
int WriterRoster::addWriter(RandomSource &random, QList<Writer> &users, qint64 registered)
{
    int id = 0;
    for (const Writer &w : users)
        id = qMax(id, w.id);
    Writer w = makeWriter(random, id + 1, users);
    w.registered = registered;
    users.append(w);
    return w.id;
}

void WriterRoster::assign(RandomSource &random, QList<Post> &posts, Roster &roster, const QSet<int> &keepClean)
{
    // Units are items that get a writer of their own; episodes follow their series.
    QList<qsizetype> units;
    QList<qsizetype> misattributable;
    for (qsizetype i = 0; i < posts.size(); ++i) {
        if (posts[i].type == GenTypes::episode)
            continue;
        if (mayBeMisattributed(posts[i]) && !keepClean.contains(posts[i].id))
            misattributable.append(i);
        else
            units.append(i);
    }
    random.shuffle(misattributable);
    // 4400 posts give 11 items to the placeholder and 3 to the missing user; 50 posts give 2 and
    // 2. If there are too few candidates, the placeholder is served first.
    const int toPlaceholder = qMax(2, int(posts.size() / 400));
    const int toMissing = posts.size() < 100 ? 2 : 3;
    for (qsizetype k = 0; k < misattributable.size(); ++k) {
        Post &p = posts[misattributable[k]];
        if (k < toPlaceholder)
            p.author = roster.placeholderId;
        else if (k < toPlaceholder + toMissing)
            p.author = roster.missingId;
        else
            units.append(misattributable[k]);
    }
    random.shuffle(units);

    // First, one word-titled item for each writer, so nobody active is without an item and
    // every writer's nukta form shows in a title; then the rest by skewed weights.
    QList<bool> used(units.size(), false);
    // As `units` is shuffled, the first free match is a random one. If the word-titled items run
    // out, the remaining writers get nothing in this step.
    for (const int writer : roster.active) {
        for (qsizetype k = 0; k < units.size(); ++k) {
            Post &p = posts[units[k]];
            if (!used[k] && GenTypes::hasWordTitle(p.type)) {
                p.author = writer;
                p.nuktaTitle = true;
                used[k] = true;
                break;
            }
        }
    }
    QList<int> weights;
    for (qsizetype i = 0; i < roster.active.size(); ++i) {
        const int rank = int(random.between(1, 20));
        // Rank 1 weighs 1204, rank 5 weighs 52 and rank 20 weighs 7, so a few low ranks take most
        // items. The added 4 lifts the smallest weights.
        weights.append(1200 / (rank * rank) + 4);
    }
    for (qsizetype k = 0; k < units.size(); ++k)
        if (!used[k])
            posts[units[k]].author = roster.active[random.weighted(weights)];

    // Series authors are collected in a pass of their own, so an episode finds its writer wherever
    // the series stands in `posts`.
    QHash<int, int> seriesWriter;
    QHash<int, qint64> firstItem;
    for (const Post &p : posts)
        if (p.type == GenTypes::series)
            seriesWriter.insert(p.series, p.author);
    for (Post &p : posts) {
        if (p.type == GenTypes::episode)
            p.author = seriesWriter.value(p.series);
        if (!firstItem.contains(p.author) || p.date < firstItem[p.author])
            firstItem[p.author] = p.date;
    }
    for (const int id : roster.active) {
        Writer *w = roster.writer(id);
        // A writer without items counts as starting at the archive's end. Registration falls
        // between 1 and 201 days before the first item, so no writer publishes before registering.
        const qint64 first = firstItem.value(id, Timeline::archiveEnd());
        w->registered = first - random.between(1, 200) * Timestamps::day - random.between(0, Timestamps::day);
    }
}
