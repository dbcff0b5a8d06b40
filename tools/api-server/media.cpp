/*
 * Draws pictures and PDFs in memory from nothing but their arguments, writing through a QBuffer
 * into the byte array that is returned.
 */
#include "media.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Media {
QByteArray thumbnailJpeg(const QString &fileName)
{
    const QByteArray hash = QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Md5);
    // Scales a hash byte to a hue: 128 gives 180, and 255 gives 358, still below the limit of 360.
    // The cast matters because char may be signed, and a negative hue is not valid here.
    const QColor from = QColor::fromHsv(quint8(hash[0]) * 360 / 256, 120, 200);
    const QColor to = QColor::fromHsv(quint8(hash[1]) * 360 / 256, 160, 120);
    QImage image(300, 250, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const double t = double(y) / image.height();
        const QRgb line = qRgb(int(from.red() * (1 - t) + to.red() * t), int(from.green() * (1 - t) + to.green() * t),
            int(from.blue() * (1 - t) + to.blue() * t));
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, line);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

QByteArray itemPdf(qint64 id, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setTitle(title);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Noto Sans Bengali"), 14));
    painter.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter | Qt::TextWordWrap,
        title + QStringLiteral("\n#") + QString::number(id));
    // Ending the painter finishes the PDF document, so it must happen before the bytes are
    // returned.
    painter.end();
    return bytes;
}
} // namespace Media
