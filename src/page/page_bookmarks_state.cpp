/*
 * Keeps the ticked folders and the select mode of the bookmarks screen, and turns them into export
 * texts, delete questions and deletions. Ticks are stored as ids and matched against the
 * provider's listing when folders are needed. An export or a deletion runs as a coroutine on
 * FolderOps and reports back by signal, while the clipboard and file helpers work at once and
 * answer problems with a toast and an empty or false result.
 */
#include "page/page_bookmarks_state.h"

#include "base/detach.h"
#include "base/toast.h"
#include "bookmarks/import_text.h"
#include "components/folder_listing.h"
#include "provider/bookmark_provider.h"
#include "shell/router.h"
#include "shell/text_file.h"
#include "shell/util.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>

namespace {
constexpr int invalidToastMs = 3500; // as long as the import's own message for such a text
}

PageBookmarksState::PageBookmarksState(QObject *parent) : QObject(parent) { }

QUrl PageBookmarksState::documentsFolder()
{
    // A Documents folder that was never made gives way to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(FolderListing::existingFolder(QUrl::fromLocalFile(documents)));
}

QString PageBookmarksState::selectModeName() const
{
    // Reads m_mode rather than mode(), so the name stays after the select mode has ended; it is
    // empty only until a mode is first entered.
    switch (m_mode) {
    case Mode::Export:
        return QStringLiteral("Export");
    case Mode::Delete:
        return QStringLiteral("Delete");
    case Mode::None:
        break;
    }
    return {};
}

QString PageBookmarksState::selectModeHeading() const { return selectModeName() + QStringLiteral(" Mode"); }

QVariantList PageBookmarksState::selectedFolderIdsForQml() const
{
    QVariantList ids;
    for (const qint64 id : m_selectedFolderIds)
        ids.append(id);
    return ids;
}

void PageBookmarksState::enterSelectMode(Mode mode)
{
    if (mode == Mode::None) {
        exitSelectMode();
        return;
    }
    m_selectMode = true;
    m_mode = mode;
    // Ticks left from an earlier mode or from askDeleteFolder() must not carry over. Both signals
    // wait until the whole state is written, so a listener never sees the new mode with old ticks.
    m_selectedFolderIds.clear();
    Q_EMIT selectedFolderIdsChanged();
    Q_EMIT selectModeChanged();
}

void PageBookmarksState::exitSelectMode()
{
    if (!m_selectMode)
        return;
    // m_mode and the ticks are left alone; mode() reports None from the flag.
    m_selectMode = false;
    Q_EMIT selectModeChanged();
}

void PageBookmarksState::tapFolder(const Folder &folder)
{
    if (!m_selectMode) {
        m_ops.toggleExpand(folder);
        return;
    }
    // removeOne() returns false when the id was not ticked, and then it is appended. With 4 and 7
    // ticked, a tap on 4 leaves 7, and another tap gives 7, 4, so a folder ticked again moves to
    // the end.
    if (!m_selectedFolderIds.removeOne(folder.id))
        m_selectedFolderIds.append(folder.id);
    Q_EMIT selectedFolderIdsChanged();
}

void PageBookmarksState::longPressFolder(const Folder &folder)
{
    if (!m_selectMode)
        XRoute::instance()->open(XRoute::CREATE_FOLDER, {{QStringLiteral("folder"), QVariant::fromValue(folder)}});
}

void PageBookmarksState::askDeleteFolder(const Folder &folder)
{
    // In a select mode the user's ticks would be overwritten by the single folder below.
    if (m_selectMode)
        return;
    m_selectedFolderIds = {folder.id};
    Q_EMIT selectedFolderIdsChanged();
    Q_EMIT askDeleteFolders(deleteFoldersQuestion());
}

QList<Folder> PageBookmarksState::selectedFolders() const
{
    const QList<Folder> &listing = m_ops.provider()->folders();
    QList<Folder> folders;
    // The outer loop runs over the ticks, not the listing, to keep tick order. An id whose folder
    // is no longer listed is skipped.
    for (const qint64 id : m_selectedFolderIds) {
        const auto found = std::find_if(listing.cbegin(), listing.cend(), [id](const Folder &f) { return f.id == id; });
        if (found != listing.cend())
            folders.append(*found);
    }
    return folders;
}

QString PageBookmarksState::deleteFoldersQuestion() const
{
    if (m_selectedFolderIds.isEmpty())
        return {};
    QString question = QStringLiteral("Deleting ");
    // Folders named A and B give: Deleting "A", "B", ?
    for (const Folder &folder : selectedFolders())
        question += u'"' + folder.name + QStringLiteral("\", ");
    return question + u'?';
}

QString PageBookmarksState::deleteItemQuestion(const QString &folderName, const QString &postTitle)
{
    return u'"' + folderName + QStringLiteral("\" ফোল্ডার থেকে \"") + postTitle
        + QStringLiteral("\" কনটেন্ট-টি রিমোভ করবেন?");
}

// Index 0 of 5 items is numbered 5 and index 4 is numbered 1.
QString PageBookmarksState::itemNumber(int count, int index) { return Util::tNum(count - index); }

void PageBookmarksState::tick() { detach(tickAsync(), QStringLiteral("exporting folders")); }

QCoro::Task<void> PageBookmarksState::tickAsync()
{
    // Any mode but Export leads to the delete question, which is emitted before the coroutine ever
    // suspends. Nothing is deleted here; that waits for deleteFolders().
    if (m_mode != Mode::Export) {
        const QString question = deleteFoldersQuestion();
        if (!question.isEmpty())
            Q_EMIT askDeleteFolders(question);
        co_return;
    }
    QPointer<PageBookmarksState> self(this);
    const std::optional<QString> text = co_await m_ops.exportAsync(m_selectedFolderIds);
    // Without a text nothing is emitted. The select mode stays on after an export, unlike after a
    // deletion.
    if (self && text)
        Q_EMIT exportReady(*text);
}

void PageBookmarksState::deleteFolders()
{
    // On a failure the dialog stays open; the folders deleted before it are gone.
    m_ops.run(deleteFoldersAsync(), QStringLiteral("deleting folders"));
}

QCoro::Task<void> PageBookmarksState::deleteFoldersAsync()
{
    QPointer<PageBookmarksState> self(this);
    // The folders are looked up once, before the wait, so ticks changed meanwhile do not alter
    // what is deleted. An exception leaves the coroutine here, which skips the signal and the end
    // of the select mode.
    co_await m_ops.removeFoldersAsync(selectedFolders());
    if (!self)
        co_return;
    Q_EMIT foldersDeleted();
    // Does nothing after a deletion from the context menu, where no select mode was on.
    exitSelectMode();
}

QString PageBookmarksState::paste() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    QString text = clipboard ? clipboard->text() : QString();
    // Trimming serves only this test; the text is returned with its outer whitespace. A missing
    // clipboard counts as an empty one.
    if (text.trimmed().isEmpty()) {
        Toast::showError(tr("Your copied data is empty!"));
        return {};
    }
    return text;
}

bool PageBookmarksState::saveToFile(const QUrl &file, const QString &text) const
{
    // A URL that is not a local file becomes an empty path and so shares the refusal below.
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    if (path.isEmpty()) {
        Toast::showError(tr("Could not save the file!"));
        return false;
    }
    QString why;
    if (!TextFile::write(path, text, &why)) {
        // The earlier file at that place, if any, is still whole.
        Toast::showError(why.isEmpty() ? tr("Could not save the file!") : tr("Could not save the file: %1").arg(why));
        return false;
    }
    Toast::show(tr("Saved to ") + QFileInfo(path).fileName());
    return true;
}

QString PageBookmarksState::openFile(const QUrl &file) const
{
    // The placeholder takes the reason, which differs for a remote URL, an unreadable file and one
    // that is too large.
    const QString cannot = tr("Could not read the file: %1");
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        Toast::showError(cannot.arg(tr("only files on this computer can be read")));
        return {};
    }
    const TextFile::Read read = TextFile::read(file.toLocalFile());
    const QString invalid = tr("Your pasted text is not in valid format!");
    switch (read.outcome) {
    case TextFile::Read::Outcome::Unreadable:
        Toast::showError(cannot.arg(read.why));
        return {};
    case TextFile::Read::Outcome::TooLarge:
        // The limit is held in bytes and shown in megabytes: 5242880 would read as 5.
        Toast::showError(cannot.arg(tr("it is larger than %1 MB").arg(TextFile::maxBytes / 1024 / 1024)));
        return {};
    case TextFile::Read::Outcome::NotText:
        // The same message and duration as for text that fails the format check further down, so
        // both kinds of wrong file look alike to the user.
        Toast::showError(invalid, invalidToastMs);
        return {};
    case TextFile::Read::Outcome::Text:
        break;
    }
    // Tested before the format, so that a blank file is reported as empty and not as invalid.
    if (read.text.trimmed().isEmpty()) {
        Toast::showError(tr("The file is empty!"));
        return {};
    }
    // A file that is no export text is refused here, with the message a pasted one gets at
    // import; the box keeps what it held.
    if (ImportText::read(read.text).verdict == ImportText::Verdict::NotValid) {
        Toast::showError(invalid, invalidToastMs);
        return {};
    }
    return read.text;
}
