/*
 * Combines the app's list of post types with the generator's own share for each, and sorts type
 * names into pages, numbered types, poems and articles. The app's list sets the order, and a
 * mismatch between the two stops the program.
 */
#include "gen_types.h"

#include "constants/post_types.h"

#include <QHash>

namespace {
struct Share {
    int perMille;
    int minimum;
};
} // namespace

const QList<GenType> &GenTypes::all()
{
    // The shares sum to 587 per thousand, so they do not account for all items by themselves.
    static const QHash<QString, Share> shares = {
        {post, {0, 1}},
        {u"pearl"_qs, {100, 1}},
        {u"history"_qs, {80, 1}},
        {gallery, {50, 1}},
        {series, {7, 3}},
        {page, {0, 3}},
        {episode, {80, 6}},
        {u"parenting"_qs, {70, 1}},
        {poem, {90, 1}},
        {u"drive"_qs, {50, 1}},
        {poster, {60, 1}},
    };
    static const QList<GenType> types = [] {
        QList<GenType> list;
        for (const PostType &type : PostTypes::all()) {
            const auto share = shares.constFind(type.name);
            if (share == shares.cend())
                qFatal("make-content-db: no share of the items for the post type \"%s\"", qPrintable(type.name));
            list.append({type.name, type.displayName, share->perMille, share->minimum});
        }
        // Each app type has found its share by now, so a difference in size means the table has a
        // name the app lacks.
        if (list.size() != shares.size())
            qFatal("make-content-db: a share of the items names no post type of constants/post_types");
        return list;
    }();
    return types;
}

bool GenTypes::isArticle(const QString &type) { return hasWordTitle(type) && type != poem; }

// A type the app does not know counts as not numbered, and so as having a word title.
bool GenTypes::isNumbered(const QString &type)
{
    const PostType *postType = PostTypes::find(type);
    return postType && postType->byNumber;
}

bool GenTypes::hasWordTitle(const QString &type) { return type != page && !isNumbered(type); }
