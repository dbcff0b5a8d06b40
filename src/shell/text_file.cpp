/*
 * Reads a whole UTF-8 file up to maxBytes, sorting what can go wrong into outcomes, and writes
 * text back through replaceFile().
 */
#include "shell/text_file.h"

#include "storage/replace_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TextFile {
namespace {
Read unreadable(const QString &why) { return {Read::Outcome::Unreadable, {}, why}; }
} // namespace

Read read(const QString &path)
{
    // A missing path passes this check and the size check, then fails in open(), whose error text
    // becomes the reason.
    const QFileInfo info(path);
    // Folders, devices and pipes are never opened: reading a pipe could wait for ever.
    if (info.exists() && !info.isFile())
        return unreadable(QCoreApplication::translate("TextFile", "it is not a file"));
    if (info.size() > maxBytes)
        return {Read::Outcome::TooLarge, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    // Asks for one byte over the limit, so a file that grew after the size check is still found
    // too large.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (bytes.size() > maxBytes)
        return {Read::Outcome::TooLarge, {}, {}};
    // Stateless makes a character cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {Read::Outcome::NotText, {}, {}};
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return {Read::Outcome::Text, text, {}};
}

bool write(const QString &path, const QString &text, QString *why) { return replaceFile(path, text.toUtf8(), why); }
} // namespace TextFile
