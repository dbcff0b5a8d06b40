#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The kinds of archive, compared only for identity; QML reads them as ArchivePage.Kind.post.
namespace ArchivePageNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ArchivePage)
enum class Kind { post, poster, gallery, history, pearl, series, episode, parenting, poem, drive, author, search };
Q_ENUM_NS(Kind)
} // namespace ArchivePageNs
using ArchivePage = ArchivePageNs::Kind;

// One post type of the site and everything the reader does differently for it.
struct PostType {
    QString name; // "post", as stored in the content database
    QString displayName; // Bengali, code point for code point; empty for "page"
    // The archive kind of its own; "episode" and "page" have none.
    std::optional<ArchivePage> archivePage;
    // The case ending joined to the display name in an archive's count line.
    QString countEnding;
    bool inListsPage = false; // offered on the lists screen
    bool showsSerial = false; // the reader shows the item's serial number
    bool showsEstimated = false; // cards and the reader show the reading time
    // Posters and galleries: pictures titled and addressed by their number, numbered by date,
    // shown without an excerpt.
    bool byNumber = false;
    bool searched = false; // the search looks at it (every type but plain pages)
};

// The one table of post types, in the order of the site's type names.
class PostTypes {
public:
    [[nodiscard]] static const QList<PostType> &all();
    [[nodiscard]] static const PostType *find(const QString &name);
    // The names of the types for which `flag` is set, in table order.
    [[nodiscard]] static QStringList namesWhere(bool PostType::*flag);
};
