#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `bytes` through a temporary file that is renamed into place
// only once every byte has been written, flushed and synced: a write that does not reach the
// disk (a full disk, an I/O error) leaves the old file whole. False when it could not be
// written, with why in `why` ("No space left on device").
[[nodiscard]] bool replaceFile(const QString &path, const QByteArray &bytes, QString *why);
