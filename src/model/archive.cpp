/*
 * Holds one page of an archive together with what the screen needs around it: the pager's list of
 * page numbers and the heading with the item count. Two fixed tables, keyed by post type, give the
 * archive page and the ending put after the type's name. The constructor stores its arguments and
 * then derives the page list from them.
 */
#include "model/archive.h"

#include "constants/site.h"
#include "helper/global.h"

#include <algorithm>

QString toString(ArchivePage page)
{
    // The enum's value is the index into this table, so the names must stand in the order of the
    // enumerators.
    static const char *const names[] = {"post",   "poster",    "gallery", "history", "pearl",  "series",
                                        "episode", "parenting", "poem",    "drive",   "author", "search"};
    return QStringLiteral("ArchivePage.") + QLatin1String(names[int(page)]);
}

const QList<std::pair<QString, ArchivePage>> &ArchivePages::entries()
{
    // Episode, author and search have no entry here, so contains() is false for them and the
    // heading leaves out a type name.
    static const QList<std::pair<QString, ArchivePage>> map = {
        {u"post"_qs, ArchivePage::post},           {u"poster"_qs, ArchivePage::poster},
        {u"gallery"_qs, ArchivePage::gallery},     {u"history"_qs, ArchivePage::history},
        {u"pearl"_qs, ArchivePage::pearl},         {u"series"_qs, ArchivePage::series},
        {u"parenting"_qs, ArchivePage::parenting}, {u"poem"_qs, ArchivePage::poem},
        {u"drive"_qs, ArchivePage::drive},
    };
    return map;
}

std::optional<ArchivePage> ArchivePages::of(const QString &postType)
{
    for (const auto &[type, page] : entries())
        if (type == postType)
            return page;
    return std::nullopt;
}

bool ArchivePages::contains(std::optional<ArchivePage> page)
{
    if (!page)
        return false;
    const auto &map = entries();
    return std::any_of(map.begin(), map.end(), [&](const auto &entry) { return entry.second == *page; });
}

const QList<std::pair<QString, QString>> &ArchiveCountBivokti::entries()
{
    // U+09DF is the precomposed letter; U+09C7 is the vowel sign alone.
    static const QList<std::pair<QString, QString>> map = {
        {u"post"_qs, u"\u09DF"_qs},      {u"poster"_qs, u"\u09C7"_qs},  {u"gallery"_qs, u"\u09A4\u09C7"_qs},
        {u"history"_qs, u"\u09DF"_qs},   {u"pearl"_qs, u"\u09DF"_qs},   {u"series"_qs, u"\u09C7"_qs},
        {u"parenting"_qs, u"-\u098F"_qs}, {u"poem"_qs, u"\u09DF"_qs},   {u"drive"_qs, u"\u09C7"_qs},
    };
    return map;
}

QString ArchiveCountBivokti::of(const QString &postType)
{
    for (const auto &[type, ending] : entries())
        if (type == postType)
            return ending;
    return {};
}

Archive::Archive(std::optional<ArchivePage> archivePage, QList<Post> posts, int currentPage, int currentPagePostsCount,
                 int maxPage, qint64 totalPosts, std::optional<QString> postType, std::optional<Author> author)
    : archivePage(archivePage),
      posts(std::move(posts)),
      currentPage(currentPage),
      currentPagePostsCount(currentPagePostsCount),
      maxPage(maxPage),
      totalPosts(totalPosts),
      postType(std::move(postType)),
      author(std::move(author))
{
    // Runs last because it reads currentPage, maxPage, totalPosts and archivePage.
    setPages();
}

const Archive &Archive::dummy()
{
    static const Archive empty(ArchivePage::post, {}, 1, 0, 0, 0, u"post"_qs);
    return empty;
}

// Rounds up without floating point: at nine items a page, 10 posts give (10 + 8) / 9 = 2 pages,
// and 0 posts give 0.
int Archive::maxPageFor(qint64 totalPosts) { return int((totalPosts + PAGE_SIZE - 1) / PAGE_SIZE); }

void Archive::setPages()
{
    pages.clear();
    if (totalPosts == 0)
        return;
    const int c = currentPage;
    const int m = maxPage;
    // The window reaches two pages to either side, cut at 1 and at the last page. Page 6 of 10
    // gives 4 to 8 and ends as 1, GAP, 4, 5, 6, 7, 8, GAP, 10.
    const int s = c - 2 > 0 ? c - 2 : 1;
    const int e = std::min(c + 2, m);
    for (int p = s; p <= e; ++p)
        pages.append(p);
    if (!pages.contains(1)) {
        pages.prepend(1);
        // No gap is needed when page 2 already follows: on page 4 the window starts at 2.
        if (!pages.contains(2))
            pages.insert(1, GAP);
    }
    if (!pages.contains(m)) {
        if (!pages.contains(m - 1))
            pages.append(GAP);
        pages.append(m);
    }
    // Added last, since the steps above rely on page 1 being in front. An archive without an
    // archivePage gets it too, as an empty optional differs from both values.
    if (archivePage != ArchivePage::search && archivePage != ArchivePage::author)
        pages.prepend(SHUFFLED_PAGE);
}

QString Archive::contentCountStr() const
{
    const QString n = t_num(totalPosts);
    if (archivePage == ArchivePage::episode)
        return u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F \u09AA\u09B0\u09CD\u09AC\u0983 "_qs + n + u"\u099F\u09BF"_qs;
    const QString plain = u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F \u0995\u09A8\u099F\u09C7\u09A8\u09CD\u099F\u0983 "_qs
        + n + u"\u099F\u09BF"_qs;
    if (!ArchivePages::contains(archivePage))
        return plain;
    const QString type = postType.value_or(QString());
    return Site::postTypeName(type) + ArchiveCountBivokti::of(type) + u' ' + plain;
}
