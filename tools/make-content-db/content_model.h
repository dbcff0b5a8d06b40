#pragma once

#include <QList>
#include <QString>
#include <optional>

// One row of `posts`, plus the generator's own bookkeeping for series and episodes.
struct Post {
    int id = 0;
    QString type;
    int author = 0;
    qint64 date = 0; // site-local stamp, see Timestamps
    qint64 modified = 0; // site-local stamp, >= date
    QString title;
    QString name; // slug
    QString content;
    QString excerpt;
    QString commentStatus = QStringLiteral("open");
    int commentCount = 0;
    int menuOrder = 0;
    std::optional<int> serial;
    std::optional<int> estimated;
    QString thumbnailUrl;
    QString originalContentLink;

    int metaId = 0; // 0: the item has no postmeta row
    QString meta;

    int series = -1; // series and episodes: index of the series, in the order series were created
    int episode = 0; // episodes: number within the series, from 1
    bool nuktaTitle = false; // the title must contain a nukta letter
};

struct Writer {
    int id = 0;
    QString login;
    QString nicename;
    QString email;
    QString url;
    qint64 registered = 0;
    QString displayName;
    // Writers type nukta letters either precomposed or as letter + nukta, depending on
    // their keyboard; the site stores whatever was typed.
    bool decomposedNukta = false;
};

struct Content {
    QList<Post> posts; // ascending ID
    QList<Writer> users; // ascending ID
};
