#pragma once

#include <QString>

struct Content;

namespace DatabaseWriter {

// Writes the content as a fresh SQLite file at `path`: built in `path`.tmp inside one
// transaction, compacted, then renamed, so a failure never leaves a partial file at `path`.
// guid columns are built from `siteBaseUrl`. Returns an empty string on success, else what
// went wrong.
QString write(const Content &content, const QString &siteBaseUrl, const QString &path);

} // namespace DatabaseWriter
