#pragma once

#include <QString>
#include <QStringList>

// The content database that ships with the app: a file installed beside the program (not
// compiled into it), usually compressed with zstd, found at run time and written out whole.
namespace ContentAsset {
// The folders the shipped files are looked for in, first match wins: the share folder beside
// the program's folder ("<program folder>/../share/velmora": /usr/bin and /usr/share/velmora as
// installed; the build tree lays out its programs and assets the same way), then the program's
// own folder (a copy unpacked next to it).
[[nodiscard]] QStringList searchDirs(const QString &programDir);

// The asset `name` in `dir`: "<name>.zst" (compressed) if there is one, else the plain file;
// empty when neither exists.
[[nodiscard]] QString fileIn(const QString &dir, const QString &name);

// The asset `name` in the first of `dirs` that has it; empty when none does.
[[nodiscard]] QString find(const QStringList &dirs, const QString &name);

// Writes the database held by `source` (".zst": decompressed on the way, in pieces) to
// `target` through a temporary file that is flushed and renamed into place, so `target` is
// whole or absent whatever happens meanwhile. A source that is missing, damaged or does not
// hold a whole SQLite database throws a Failure that says so before `target` exists; so does
// a write that fails.
void place(const QString &source, const QString &target);

// What the user is told when the shipped database cannot serve, with the reason.
[[nodiscard]] QString unreadable(const QString &reason);
} // namespace ContentAsset
