#pragma once

#include "catalogue/post.h"
#include "storage/mark.h"
#include "storage/mark_store.h"

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

// Taking marks along: the app's own JSON (versioned, read back by import) and Markdown for
// people (each item's title, link and date, then each quote as a block quote with its note).
namespace MarkTransfer {
inline constexpr int formatVersion = 1;
inline const QString formatName = QStringLiteral("velmora-marks");

// {"format": "velmora-marks", "version": 1, "marks": [{"post_id", "post_title", "colour",
// "note", "created", "changed", "block", "start", "end", "quote", "before", "after", "lost"}]}
[[nodiscard]] QByteArray toJson(const QList<Mark> &marks);

struct Parsed {
    QList<Mark> marks;
    QString error; // for the user, in Bengali; empty when the whole text read
};
// Every mark of an export, or an error and no marks at all: one bad mark refuses the text.
[[nodiscard]] Parsed fromJson(const QByteArray &text);

// Merges an export into the store without doubles (MarkStore::merge): the message for the
// user, how many were added or why the text was refused with nothing changed.
[[nodiscard]] QString importInto(MarkStore *store, const QByteArray &text);

// Items in the order their marks come (the order of `marks`), each once, with the marks of it
// in text order. `items` gives the title and date of the items the content still has; the
// others keep the title stored with their marks.
[[nodiscard]] QString toMarkdown(const QList<Mark> &marks, const QHash<qint64, Post> &items);
// The same, looking the items up in the content database.
[[nodiscard]] QCoro::Task<QString> markdown(QList<Mark> marks);
} // namespace MarkTransfer
