#pragma once

#include <QString>

// Whether the content database at `placedPath` already holds what the shipped copy at
// `shippedPath` holds: every table and column of the shipped one, and a newest item at least
// as new as the shipped one's (by modification stamp). What a placed file says of itself when
// the stored version that would tell is lost. False when either file cannot be read. Opens
// both for a moment on the calling thread: run it off the interface thread.
[[nodiscard]] bool holdsShippedContent(const QString &placedPath, const QString &shippedPath);
