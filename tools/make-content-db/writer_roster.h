#pragma once

#include <QList>
#include <QSet>

#include "content_model.h"

class RandomSource;

// The users table and who wrote what.
struct Roster {
    QList<Writer> users; // ascending ID, placeholder included
    QList<int> active; // writers who get items; the others registered but never published
    int placeholderId = 0;
    int missingId = 0; // a deleted user's ID: items keep it, the users table does not

    [[nodiscard]] Writer *writer(int id);
};

namespace WriterRoster {

inline const QString placeholderName = QStringLiteral("not-found");

Roster make(RandomSource &random, int items);

// Appends a writer registered at `registered` with the next free user ID; returns the ID.
int addWriter(RandomSource &random, QList<Writer> &users, qint64 registered);

// Authors for all posts: each active writer gets at least one item, a few writers write
// most, episodes share their series' writer, and a few items point at the placeholder or
// at the missing user. Registration stamps follow each writer's first item.
// `keepClean` items get an active writer.
void assign(RandomSource &random, QList<Post> &posts, Roster &roster, const QSet<int> &keepClean);

} // namespace WriterRoster
