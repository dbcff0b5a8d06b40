#pragma once

#include "catalogue/post.h"

#include <QString>

// Saves an item as a PDF: its title, writer and date over its body, in the light palette and
// the given content font at the given size (logical pixels, as the reader's text size), with
// Bengali shaped as on screen. The body's images are left out: they live on the site.
class PostPdf {
public:
    // Replaces the file at `path` only once the whole PDF is on disk, so that a failed write
    // leaves what was there. False when it cannot be written, with why in `why` ("No such file
    // or directory"). Needs the application's fonts registered.
    [[nodiscard]] static bool write(
        const Post &post, const QString &path, const QString &contentFont, double fontSize, QString *why = nullptr);
    // The HTML that write() lays out (a document of its own, without scripts or frames).
    [[nodiscard]] static QString html(const Post &post, double fontSize);
};
