/*
 * Carries highlights and notes out of the mark store and back in. An export collects the marks,
 * renders them as text and then writes that text to the clipboard or a file, in a detached
 * coroutine that may outlive the screen. Imports run at once: the clipboard and file variants only
 * fetch the text and pass it to importText(), which checks it before the store is changed.
 */
#include "page/page_marks_state.h"

#include "base/detach.h"
#include "base/toast.h"
#include "components/mark_transfer.h"
#include "page/page_bookmarks_state.h"
#include "shell/text_file.h"
#include "storage/mark_store.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <algorithm>

PageMarksState::PageMarksState(QObject *parent) : QObject(parent) { }

QUrl PageMarksState::documentsFolder() { return PageBookmarksState::documentsFolder(); }

QString PageMarksState::fileName(Format format, qint64 postId) const
{
    // Item 42 as Markdown gives "highlights-42.md"; without an item, JSON gives "highlights.json".
    const QString stem = postId > 0 ? QStringLiteral("highlights-%1").arg(postId) : QStringLiteral("highlights");
    return stem + (format == Format::Markdown ? QStringLiteral(".md") : QStringLiteral(".json"));
}

QList<Mark> PageMarksState::marksToExport(qint64 postId)
{
    MarkStore *store = MarkStore::instance();
    // One item's marks keep the order in which the store returns them; the sorting below is for
    // the full export only.
    if (postId > 0)
        return store->marksOf(postId);
    QList<Mark> marks = store->all();
    // Items by their newest mark, as the screen shows them; marks in text order.
    QHash<qint64, qint64> newest;
    for (const Mark &mark : std::as_const(marks)) {
        // The first access inserts 0. For marks created at 100 and changed at 250, and created at
        // 300, the item ends with 300.
        qint64 &latest = newest[mark.postId];
        latest = std::max({latest, mark.created, mark.changed});
    }
    std::sort(marks.begin(), marks.end(), [&newest](const Mark &a, const Mark &b) {
        if (a.postId != b.postId) {
            const qint64 na = newest.value(a.postId);
            const qint64 nb = newest.value(b.postId);
            // When two items share the same newest time, the id decides. Without that, their marks
            // would be mixed by text position instead of staying grouped.
            return na != nb ? na > nb : a.postId > b.postId;
        }
        // The id settles equal starts, since std::sort does not keep the order of equal elements.
        return a.start != b.start ? a.start < b.start : a.id < b.id;
    });
    return marks;
}

QCoro::Task<QString> PageMarksState::exportText(Format format, qint64 postId)
{
    const QList<Mark> marks = marksToExport(postId);
    // JSON is made from the marks alone, without waiting; Markdown has to be awaited.
    if (format == Format::Json)
        co_return QString::fromUtf8(MarkTransfer::toJson(marks));
    co_return co_await MarkTransfer::markdown(marks);
}

void PageMarksState::copy(Format format, qint64 postId)
{
    detach(copyAsync(format, postId), QStringLiteral("copying the highlights and notes"));
}

QCoro::Task<void> PageMarksState::copyAsync(Format format, qint64 postId)
{
    QPointer<PageMarksState> self(this);
    const QString text = co_await exportText(format, postId);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    Toast::show(QStringLiteral("কপি করা হয়েছে।"));
    // The toast does not need this object, but the signal does, and the screen may have closed
    // during the export.
    if (self)
        Q_EMIT self->exported(text);
}

void PageMarksState::save(Format format, const QUrl &file, qint64 postId)
{
    detach(saveAsync(format, file, postId), QStringLiteral("saving the highlights and notes"));
}

// The URL is taken by value: save() returns while the coroutine may still be waiting, and a
// reference could then dangle.
QCoro::Task<void> PageMarksState::saveAsync(Format format, QUrl file, qint64 postId)
{
    QPointer<PageMarksState> self(this);
    // A URL that is not local leaves the path empty, so one test covers both cases, before any
    // export work is done.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    if (path.isEmpty()) {
        Toast::showError(QStringLiteral("ফাইলটি রাখা গেল না: এই কম্পিউটারের ফাইল নয়।"));
        co_return;
    }
    const QString text = co_await exportText(format, postId);
    QString why;
    if (!TextFile::write(path, text, &why)) {
        // The earlier file at that place, if any, is still whole.
        Toast::showError(QStringLiteral("ফাইলটি রাখা গেল না: %1").arg(why));
        co_return;
    }
    Toast::show(QStringLiteral("রাখা হলো: ") + QFileInfo(path).fileName());
    if (self)
        Q_EMIT self->exported(text);
}

QString PageMarksState::importText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Read once to tell a refusal (an error toast) from a merge; the merge reads it again.
    const MarkTransfer::Parsed parsed = MarkTransfer::fromJson(bytes);
    // A refused text returns here, before the store is touched.
    if (!parsed.error.isEmpty()) {
        Toast::showError(parsed.error);
        return parsed.error;
    }
    QString message = MarkTransfer::importInto(MarkStore::instance(), bytes);
    Toast::show(message, Toast::errorDurationMs);
    return message;
}

QString PageMarksState::importFromClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    // Trimming serves only this test, and the text is passed on unchanged. A missing clipboard
    // ends here too, as an empty text.
    if (text.trimmed().isEmpty()) {
        QString empty = QStringLiteral("ক্লিপবোর্ডে কিছু নেই: আগে রপ্তানি করা লেখাটি কপি করুন।");
        Toast::showError(empty);
        return empty;
    }
    return importText(text);
}

QString PageMarksState::importFromFile(const QUrl &file)
{
    QString refusal;
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        refusal = QStringLiteral("ফাইলটি পড়া গেল না: এই কম্পিউটারের ফাইল নয়।");
    } else {
        const TextFile::Read read = TextFile::read(file.toLocalFile());
        // The refusals only set their message and share the toast at the end. Readable text
        // returns directly, because importText() shows its own toast and a second one would follow
        // otherwise.
        switch (read.outcome) {
        case TextFile::Read::Outcome::Unreadable:
            refusal = QStringLiteral("ফাইলটি পড়া গেল না: %1").arg(read.why);
            break;
        case TextFile::Read::Outcome::TooLarge:
            refusal = QStringLiteral("ফাইলটি পড়া গেল না: এটি অনেক বড়।");
            break;
        case TextFile::Read::Outcome::NotText:
            refusal = QStringLiteral("এটি হাইলাইট ও নোটের রপ্তানি করা ফাইল নয়।");
            break;
        case TextFile::Read::Outcome::Text:
            return importText(read.text);
        }
    }
    Toast::showError(refusal);
    return refusal;
}
