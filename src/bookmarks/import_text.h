#pragma once

#include "bookmarks/bookmark.h"

#include <QList>
#include <QString>
#include <optional>

// An import text read into the folders it holds, without touching the store. The text is
// the compact JSON array that the export writes: {"name", "color_hex", "items"} per folder.
struct ImportText {
    enum class Verdict {
        Read, // the elements below are to be stored, in order
        NoText, // the text is empty
        NotValid, // not JSON, or JSON but not an array
        NoFolders, // an empty array
    };

    // One element, read as far as it is well-formed.
    struct Element {
        std::optional<Folder> folder; // absent when the element is refused before its folder
        QList<qint64> postIds; // in text order; nulls dropped
    };

    Verdict verdict = Verdict::NoText;
    // In text order, up to and including the first malformed element.
    QList<Element> elements;
    // The last element is malformed: store what it holds, then refuse the rest of the text.
    bool stopsEarly = false;

    [[nodiscard]] static ImportText read(const QString &text);
};
