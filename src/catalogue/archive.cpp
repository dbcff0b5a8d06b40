/*
 * Maps post types to archive kinds and builds one page of an archive with its pagination bar and
 * count line. The constructor fills the bar through setPages, which reads the page numbers, the
 * total and the kind, so changing any of those later needs another call to it. The count line is
 * worked out afresh at each request.
 */
#include "catalogue/archive.h"

#include "catalogue/bengali_digits.h"
#include "constants/post_types.h"
#include "constants/site.h"

#include <algorithm>

const QList<std::pair<QString, ArchivePage>> &ArchivePages::entries()
{
    // Built on the first call and then shared, in the order of PostTypes::all(); types without an
    // archive kind are left out.
    static const QList<std::pair<QString, ArchivePage>> map = [] {
        QList<std::pair<QString, ArchivePage>> entries;
        for (const PostType &type : PostTypes::all())
            if (type.archivePage)
                entries.append({type.name, *type.archivePage});
        return entries;
    }();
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

QString ArchiveCountBivokti::of(const QString &postType)
{
    const PostType *type = PostTypes::find(postType);
    return type ? type->countEnding : QString();
}

Archive::Archive(std::optional<ArchivePage> archivePage, QList<Post> posts, int currentPage, int currentPagePostsCount,
    int maxPage, qint64 totalPosts, std::optional<QString> postType, std::optional<Author> author)
    : archivePage(archivePage), posts(std::move(posts)), currentPage(currentPage),
      currentPagePostsCount(currentPagePostsCount), maxPage(maxPage), totalPosts(totalPosts),
      postType(std::move(postType)), author(std::move(author))
{
    setPages();
}

const Archive &Archive::dummy()
{
    // A total of 0 makes setPages leave the bar empty.
    static const Archive empty(ArchivePage::post, {}, 1, 0, 0, 0, u"post"_qs);
    return empty;
}

// Adding PAGE_SIZE - 1 rounds the division up: 19 posts give 27 / 9 = 3 pages, 18 give 2, and none
// give 0.
int Archive::maxPageFor(qint64 totalPosts) { return int((totalPosts + PAGE_SIZE - 1) / PAGE_SIZE); }

void Archive::setPages()
{
    pages.clear();
    if (totalPosts == 0)
        return;
    const int c = currentPage;
    const int m = maxPage;
    // Up to two pages either side of the current one, cut to 1..m. Page 6 of 20 gives 4 to 8, and
    // the bar ends as 0, 1, -1, 4, 5, 6, 7, 8, -1, 20.
    const int s = c - 2 > 0 ? c - 2 : 1;
    const int e = std::min(c + 2, m);
    for (int p = s; p <= e; ++p)
        pages.append(p);
    if (!pages.contains(1)) {
        pages.prepend(1);
        if (!pages.contains(2))
            pages.insert(1, GAP);
    }
    // Tested after page 1 is in place, so a single-page archive doesn't list 1 twice.
    if (!pages.contains(m)) {
        if (!pages.contains(m - 1))
            pages.append(GAP);
        pages.append(m);
    }
    if (archivePage != ArchivePage::search && archivePage != ArchivePage::author)
        pages.prepend(SHUFFLED_PAGE);
}

QString Archive::contentCountStr() const
{
    const QString n = t_num(totalPosts);
    if (archivePage == ArchivePage::episode)
        return u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F \u09AA\u09B0\u09CD\u09AC\u0983 "_qs + n
            + u"\u099F\u09BF"_qs;
    QString plain = u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F \u0995\u09A8\u099F\u09C7\u09A8\u09CD\u099F\u0983 "_qs
        + n + u"\u099F\u09BF"_qs;
    // A kind that no post type maps to, or no kind at all, has no type name to put in front.
    if (!ArchivePages::contains(archivePage))
        return plain;
    const QString type = postType.value_or(QString());
    return Site::postTypeName(type) + ArchiveCountBivokti::of(type) + u' ' + plain;
}

Archive::PageAndOffset Archive::getPageAndOffset(int page, bool toFirstPage)
{
    const int effective = toFirstPage || page == 0 ? 1 : page;
    // Page 3 skips (3 - 1) * 9 = 18 rows.
    const int offset = effective >= 2 && !toFirstPage ? (effective - 1) * PAGE_SIZE : 0;
    return {effective, offset};
}
