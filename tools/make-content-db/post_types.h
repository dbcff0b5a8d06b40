#pragma once

#include <QList>
#include <QString>

struct PostTypeInfo {
    QString type;
    QString displayName; // empty for "page"
    int perMille; // share of all items; "post" takes what the others leave
    int minimum; // count kept even in the smallest fixtures
};

namespace PostTypes {

inline const QString post = QStringLiteral("post");
inline const QString series = QStringLiteral("series");
inline const QString episode = QStringLiteral("episode");
inline const QString page = QStringLiteral("page");
inline const QString gallery = QStringLiteral("gallery");
inline const QString poster = QStringLiteral("poster");
inline const QString poem = QStringLiteral("poem");

const QList<PostTypeInfo> &all();
QString displayName(const QString &type);

// Articles: titled in words and written in paragraphs.
bool isArticle(const QString &type);
// Titled in Bengali words (pages have fixed titles, numbered types digits).
bool hasWordTitle(const QString &type);
// Titled by their serial in Bengali digits, slugged by it in ASCII digits.
bool isNumbered(const QString &type);

} // namespace PostTypes
