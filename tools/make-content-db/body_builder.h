#pragma once

#include <QList>
#include <QString>

class RandomSource;
struct Post;

// An item other items may link to.
struct LinkTarget {
    int id = 0;
    QString type;
    QString name;
    QString title;
};

// post_content as WordPress stores it: HTML blocks separated by newlines, with the site's
// own elements <sep></sep> (section break) and <ar>…</ar> (Arabic quotation).
class BodyBuilder {
public:
    BodyBuilder(QString siteBaseUrl, const QList<LinkTarget> &targets);

    // Paragraphs, headings, lists, quotes, figures and links until about `targetBytes` of UTF-8.
    QString article(RandomSource &random, const Post &post, qint64 targetBytes) const;
    QString poem(RandomSource &random) const;
    QString gallery(RandomSource &random, const Post &post) const;
    QString poster(RandomSource &random, const Post &post) const;
    QString page(RandomSource &random, const Post &post) const;
    // A paragraph an editor adds when revising a published item.
    QString revisionNote(RandomSource &random) const;

private:
    QString paragraph(RandomSource &random) const;
    QString heading(RandomSource &random) const;
    QString list(RandomSource &random) const;
    QString blockquote(RandomSource &random) const;
    QString arabicQuote(RandomSource &random) const;
    QString figure(RandomSource &random, const Post &post, int index) const;
    QString internalLink(RandomSource &random) const;
    QString externalLink(RandomSource &random) const;

    QString m_site;
    QList<LinkTarget> m_targets; // any item, linked as /id/N/
    QList<LinkTarget> m_slugTargets; // items with a /type/slug/ address
};
