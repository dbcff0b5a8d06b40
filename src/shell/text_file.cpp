#include "shell/text_file.h"

#include "storage/replace_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TextFile {
Read read(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    if (info.size() > maxBytes)
        return {Read::Outcome::NotText, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {};
    if (bytes.size() > maxBytes)
        return {Read::Outcome::NotText, {}};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {Read::Outcome::NotText, {}};
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return {Read::Outcome::Text, text};
}

bool write(const QString &path, const QString &text, QString *why) { return replaceFile(path, text.toUtf8(), why); }
} // namespace TextFile
