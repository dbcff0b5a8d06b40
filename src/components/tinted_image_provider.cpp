/*
 * Loads a picture from the resources, scales it if a size is asked for, and recolours it.
 */
#include "components/tinted_image_provider.h"

#include <QPainter>
#include <QQmlEngine>

QImage TintedImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The id "ff0000/icons/a.png" gives the colour "#ff0000" and the resource ":/icons/a.png"; the
    // slash stays with the path.
    const qsizetype slash = id.indexOf(u'/');
    const QColor color(u'#' + id.left(slash));
    QImage image(u':' + id.mid(slash));
    if (slash < 0 || !color.isValid() || image.isNull())
        return {};
    if (requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn multiplies the fill by the alpha already in the image, so soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    if (size)
        *size = image.size();
    return image;
}

void TintedImageProvider::install(QQmlEngine *engine)
{
    engine->addImageProvider(QStringLiteral("tinted"), new TintedImageProvider);
}
