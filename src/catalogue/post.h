#pragma once

#include "catalogue/author.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// One content item, from a row of `posts`, with its own copy of its writer.
struct Post {
    Q_GADGET
    QML_VALUE_TYPE(post)
    QML_UNCREATABLE("Posts come from the content database")
    Q_PROPERTY(qint64 ID MEMBER ID CONSTANT)
    Q_PROPERTY(QString postDate MEMBER postDate CONSTANT)
    Q_PROPERTY(QString postTitle MEMBER postTitle CONSTANT)
    Q_PROPERTY(QString postModified MEMBER postModified CONSTANT)
    Q_PROPERTY(QString postType MEMBER postType CONSTANT)
    Q_PROPERTY(Author author MEMBER author CONSTANT)
    Q_PROPERTY(QString thumbnailUrl MEMBER thumbnailUrl CONSTANT)
    Q_PROPERTY(QString originalContentLink MEMBER originalContentLink CONSTANT)
    Q_PROPERTY(QString postContent MEMBER postContent CONSTANT)
    Q_PROPERTY(QString postName MEMBER postName CONSTANT)
    // What the screens show of the item, worked out here so that QML only binds.
    Q_PROPERTY(int postSerial READ postSerialOrNone CONSTANT)
    Q_PROPERTY(int postEstimated READ postEstimatedOrNone CONSTANT)
    Q_PROPERTY(QString excerpt READ excerpt CONSTANT)
    Q_PROPERTY(QString readablePostDate READ readablePostDateOrEmpty CONSTANT)
    Q_PROPERTY(QString estimatedLabel READ estimatedLabel CONSTANT)
    Q_PROPERTY(QString shortUrl READ shortUrl CONSTANT)
    Q_PROPERTY(bool authorHidden READ authorHidden CONSTANT)
public:
    qint64 ID = 0;
    QString postDate;
    QString postTitle;
    QString postModified;
    QString postType;
    Author author;
    std::optional<qint64> postSerial;
    std::optional<qint64> postEstimated;
    QString thumbnailUrl;
    QString originalContentLink;
    QString postContent;
    QString postName;

    // Builds the post and fetches its writer; a Failure when a column has the wrong type.
    [[nodiscard]] static QCoro::Task<Post> fromMap(Sql::Row row);
    // The same with the writer already at hand, for code on the database's own thread.
    [[nodiscard]] static Post fromRow(const Sql::Row &row, const Author &author);

    // "March 5, 2021" for a post dated 2021-03-05 09:15:00; a Failure for a date that is not ISO 8601.
    [[nodiscard]] QString getReadablePostDate() const;
    // Drops tags and turns newlines into spaces; entities and a lone "<" stay.
    [[nodiscard]] static QString _filterExcerpt(const QString &text);

    // -1 when absent.
    [[nodiscard]] int postSerialOrNone() const { return postSerial ? int(*postSerial) : -1; }
    [[nodiscard]] int postEstimatedOrNone() const { return postEstimated ? int(*postEstimated) : -1; }
    // The body as plain text, cut to at most 190 characters and "..." when over 200 (never
    // inside a conjunct: TextCut); empty for the post types "gallery" and "poster", which show
    // no excerpt.
    [[nodiscard]] QString excerpt() const;
    // getReadablePostDate(), or empty for a date that does not read.
    [[nodiscard]] QString readablePostDateOrEmpty() const;
    // "N MIN READ" (N at least 1; an absent estimate counts as 0) for the post types whose
    // reading time shows, else empty.
    [[nodiscard]] QString estimatedLabel() const;
    // The site's base URL, "/id/" and the ID.
    [[nodiscard]] QString shortUrl() const;
    // The writer is the placeholder for an unknown one: no writer line.
    [[nodiscard]] bool authorHidden() const { return author.isUnknown(); }

    // The whole item as plain text for the clipboard: title, body without tags (separators as
    // "***", line breaks kept), then title, writer and short address.
    Q_INVOKABLE [[nodiscard]] QString copyText() const;
    // Title, " by ", writer, a blank line and the short address.
    Q_INVOKABLE [[nodiscard]] QString shareText() const;

    friend bool operator==(const Post &, const Post &) = default;
};
