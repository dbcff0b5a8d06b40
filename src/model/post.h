#pragma once

#include "model/author.h"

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

    friend bool operator==(const Post &, const Post &) = default;
};
