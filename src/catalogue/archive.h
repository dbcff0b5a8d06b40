#pragma once

#include "catalogue/author.h"
#include "catalogue/post.h"
#include "constants/post_types.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

// The post types that have an archive kind of their own ("episode" and "page" have none).
struct ArchivePages {
    [[nodiscard]] static const QList<std::pair<QString, ArchivePage>> &entries();
    [[nodiscard]] static std::optional<ArchivePage> of(const QString &postType);
    // True when the kind is one of the values of the map.
    [[nodiscard]] static bool contains(std::optional<ArchivePage> page);
};

// The case ending joined to a post type's display name in an archive's count line.
struct ArchiveCountBivokti {
    [[nodiscard]] static QString of(const QString &postType);
};

// One page of nine items of an archive, with the entries of its pagination bar.
struct Archive {
    Q_GADGET
    QML_VALUE_TYPE(archive)
    QML_UNCREATABLE("Archives come from the content database")
    // An ArchivePage value, -1 when the archive has no kind.
    Q_PROPERTY(int archivePage READ archivePageValue CONSTANT)
    Q_PROPERTY(QList<Post> posts MEMBER posts CONSTANT)
    Q_PROPERTY(int currentPage MEMBER currentPage CONSTANT)
    Q_PROPERTY(int currentPagePostsCount MEMBER currentPagePostsCount CONSTANT)
    Q_PROPERTY(int maxPage MEMBER maxPage CONSTANT)
    Q_PROPERTY(qint64 totalPosts MEMBER totalPosts CONSTANT)
    Q_PROPERTY(QString postType READ postTypeText CONSTANT)
    Q_PROPERTY(bool hasAuthor READ hasAuthor CONSTANT)
    Q_PROPERTY(Author author READ authorOrEmpty CONSTANT)
    Q_PROPERTY(QList<int> pages MEMBER pages CONSTANT)
    Q_PROPERTY(QString contentCountStr READ contentCountStr CONSTANT)
public:
    static constexpr int PAGE_SIZE = 9;
    // Entries of `pages` besides page numbers.
    static constexpr int SHUFFLED_PAGE = 0;
    static constexpr int GAP = -1;

    std::optional<ArchivePage> archivePage;
    QList<Post> posts;
    int currentPage = 1;
    int currentPagePostsCount = 0;
    int maxPage = 0;
    qint64 totalPosts = 0;
    std::optional<QString> postType;
    std::optional<Author> author;
    QList<int> pages;

    Archive() = default;
    Archive(std::optional<ArchivePage> archivePage, QList<Post> posts, int currentPage, int currentPagePostsCount,
        int maxPage, qint64 totalPosts, std::optional<QString> postType = std::nullopt,
        std::optional<Author> author = std::nullopt);

    // The shared empty archive that screens show before their first result.
    [[nodiscard]] static const Archive &dummy();
    // ceil(totalPosts / 9).
    [[nodiscard]] static int maxPageFor(qint64 totalPosts);

    // Page arithmetic: pages count from 1, 0 is the shuffled page.
    struct PageAndOffset {
        int page = 1; // the effective page
        int offset = 0; // rows to skip before it
        friend bool operator==(const PageAndOffset &, const PageAndOffset &) = default;
    };
    // The effective page is 1 in random mode (`toFirstPage`) or for page 0, else `page`; the
    // offset is (page - 1) * 9 from page 2 on, outside random mode, else 0.
    [[nodiscard]] static PageAndOffset getPageAndOffset(int page, bool toFirstPage);

    // Fills `pages`: page numbers around the current one, 1 and the last page, -1 for gaps
    // and, except in search and author archives, 0 (the shuffled page) in front.
    void setPages();
    // The count line above an archive: "<type name><ending> সর্বমোট কনটেন্টঃ <n>টি".
    [[nodiscard]] QString contentCountStr() const;

    [[nodiscard]] int archivePageValue() const { return archivePage ? int(*archivePage) : -1; }
    [[nodiscard]] QString postTypeText() const { return postType.value_or(QString()); }
    [[nodiscard]] bool hasAuthor() const { return author.has_value(); }
    [[nodiscard]] Author authorOrEmpty() const { return author.value_or(Author()); }

    friend bool operator==(const Archive &, const Archive &) = default;
};
