#pragma once

#include <QList>
#include <QString>

// A post type of the app's one table (constants/post_types.h) with how many items of it the
// generator makes.
struct GenType {
    QString type;
    QString displayName; // empty for "page"
    int perMille; // share of all items; "post" takes what the others leave
    int minimum; // count kept even in the smallest fixtures
};

// The post types as the generator sees them. The names below are the types it treats apart.
namespace GenTypes {

inline const QString post = QStringLiteral("post");
inline const QString series = QStringLiteral("series");
inline const QString episode = QStringLiteral("episode");
inline const QString page = QStringLiteral("page");
inline const QString gallery = QStringLiteral("gallery");
inline const QString poster = QStringLiteral("poster");
inline const QString poem = QStringLiteral("poem");

// Every type of the app's table, in its order.
const QList<GenType> &all();

// Articles: titled in words and written in paragraphs.
bool isArticle(const QString &type);
// Titled in Bengali words (pages have fixed titles, numbered types digits).
bool hasWordTitle(const QString &type);
// Titled by their serial in Bengali digits, slugged by it in ASCII digits.
bool isNumbered(const QString &type);

} // namespace GenTypes
