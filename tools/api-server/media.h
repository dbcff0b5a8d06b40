#pragma once

#include <QByteArray>
#include <QString>

// Files the site serves beside its API, drawn on request so that nothing binary is stored.
namespace Media {
// A small JPEG whose colour follows the file name, so each thumbnail looks different.
QByteArray thumbnailJpeg(const QString &fileName);
// A one-page PDF naming the item.
QByteArray itemPdf(qint64 id, const QString &title);
} // namespace Media
