#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <optional>

// Making the search index file and keeping it in step with the content database; SearchIndex
// (catalogue/search_index.h) is its door.
namespace SearchBuild {

// The form of the index file (PRAGMA user_version): what its columns hold and how their text
// is folded. A file of any other number, or of none, is made again.
// 1: no number stored yet; 2: every HTML5 character reference decoded, in titles too;
// 3: words in place of trigrams, the text itself no longer kept; 4: the rows of a build
// numbered in rank order (meta 'ranked_through' the last of them).
inline constexpr int format = 4;

// The index holds words: the folded text split at its spaces. A match is a substring of the
// folded text, so a term of one word is in every word of the vocabulary that holds it, and a
// term of several words ends one word, equals the words after it and begins the last.
// The words as the index's tokenizer reads them: ASCII control characters (and the escape
// character itself) written as two characters that are part of a word, so that only a space
// parts words; a run of spaces, or one at either end, as a barrier that no term spans.
[[nodiscard]] QString tokenText(const QString &folded);
// One word in the form tokenText writes it, and back.
[[nodiscard]] QString escapedWord(const QString &word);
[[nodiscard]] QString unescapedWord(const QString &escaped);
// The token that stands where no term may match across.
[[nodiscard]] QString barrier();

// What the content database has recorded since the index last took it in, and the generation
// the index must name to answer for it.
struct ContentState {
    QString generation;
    qint64 lastChange = 0;
    QList<qint64> changed;
};
// Absent when the content database does not record its changes yet.
[[nodiscard]] std::optional<ContentState> contentState(QSqlDatabase &content);

// Whether `index` is a whole index of this form, made for the content of `generation`.
[[nodiscard]] bool answersFor(QSqlDatabase &index, const QString &generation);

// Writes the index rows of the items of `ids` as the content database at `contentPath` holds
// them now, numbered in the order of `ids`; an id the content no longer has leaves the index.
void reindex(QSqlDatabase &index, const QString &contentPath, const QList<qint64> &ids);

// Makes the content database record its changes, and makes the index file unless it answers
// for the content. A build that would not leave room on the disk is not started, and one that
// fails leaves no file behind; either is told to the user once per run (StorageNotice).
void prepareFiles(const QString &contentPath);

// The free space a build needs beside a content database of `contentBytes`: the index's
// expected size with a margin, and room left for the user's own files after it.
[[nodiscard]] qint64 roomNeeded(qint64 contentBytes);
// Tests: roomNeeded answers `bytes`; a negative value brings the rule back.
void setRoomNeededForTesting(qint64 bytes);

// Set when the application ends: a build stops at its next chunk.
inline std::atomic<bool> stopping = false;

} // namespace SearchBuild
