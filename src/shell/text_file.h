#pragma once

#include <QString>
#include <optional>

// Whole text files as the user keeps them: UTF-8, read and written in one piece.
namespace TextFile {
// Larger files are refused unread: no export text comes near this.
constexpr qint64 maxBytes = qint64{16} * 1024 * 1024;

struct Read {
    enum class Outcome {
        Text, // `text` holds the file's text
        Unreadable, // missing, not a regular file, or no permission: `why` says which
        TooLarge, // larger than maxBytes
        NotText, // not UTF-8
    };
    Outcome outcome = Outcome::Unreadable;
    QString text;
    QString why;
};

// The file's text; a byte order mark at its start is dropped.
[[nodiscard]] Read read(const QString &path);
// Writes the text as UTF-8 through a temporary file renamed into place, so that a failed
// write leaves what was there. False when it could not be written, with why in `why`.
[[nodiscard]] bool write(const QString &path, const QString &text, QString *why = nullptr);
} // namespace TextFile
