/*
 * Reads one folder from disk into a list model and resolves what a user types against it. Folder
 * changes go through setFolder, which settles on a directory and then calls list(); changes of
 * filter call list() directly. list() takes a fresh snapshot, swaps it in under a model reset and
 * emits listed, which count and error depend on. The filter index must be valid before list()
 * runs, because it picks the patterns from there.
 */
#include "components/folder_listing.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

FolderListing::FolderListing(QObject *parent) : QAbstractListModel(parent), m_folder(QDir::homePath()) { list(); }

int FolderListing::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant FolderListing::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QFileInfo &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FileNameRole:
        return entry.fileName();
    case IsFolderRole:
        return entry.isDir();
    case FileUrlRole:
        return QUrl::fromLocalFile(entry.absoluteFilePath());
    default:
        return {};
    }
}

QHash<int, QByteArray> FolderListing::roleNames() const
{
    return {{FileNameRole, "fileName"}, {IsFolderRole, "isFolder"}, {FileUrlRole, "fileUrl"}};
}

QString FolderListing::existingFolder(const QUrl &folder)
{
    // A URL that is not local becomes an empty path, which is no directory, so it takes the home
    // branch below; the root stands in when home is missing too.
    const QFileInfo info(folder.isLocalFile() ? folder.toLocalFile() : QString());
    if (info.isDir())
        return QDir::cleanPath(info.absoluteFilePath());
    const QFileInfo home(QDir::homePath());
    return home.isDir() ? QDir::cleanPath(home.absoluteFilePath()) : QDir::rootPath();
}

void FolderListing::setFolder(const QUrl &folder)
{
    const QString path = existingFolder(folder);
    const bool moved = path != m_folder;
    m_folder = path;
    // Lists even when the path is the same, which is what refresh() relies on, and before
    // folderChanged, so that its receivers already find the new entries.
    list();
    if (moved)
        Q_EMIT folderChanged();
}

QString FolderListing::folderPath() const { return QDir::toNativeSeparators(m_folder); }

bool FolderListing::canGoUp() const { return !QDir(m_folder).isRoot(); }

void FolderListing::setNameFilters(const QStringList &filters)
{
    if (filters == m_nameFilters)
        return;
    m_nameFilters = filters;
    Q_EMIT nameFiltersChanged();
    // An index past the new list would make list() read out of range. An empty list also lands
    // here, since 0 >= 0.
    if (m_filterIndex >= m_nameFilters.size()) {
        m_filterIndex = 0;
        Q_EMIT filterIndexChanged();
    }
    list();
}

void FolderListing::setFilterIndex(int index)
{
    if (index == m_filterIndex || index < 0 || index >= m_nameFilters.size())
        return;
    m_filterIndex = index;
    Q_EMIT filterIndexChanged();
    list();
}

QStringList FolderListing::patternsOf(const QString &filter)
{
    // Only a bracket group at the very end counts: "Images (old) (*.png *.jpg)" gives *.png and
    // *.jpg.
    static const QRegularExpression bracketed(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = bracketed.match(filter);
    const QString patterns = match.hasMatch() ? match.captured(1) : filter;
    return patterns.split(u' ', Qt::SkipEmptyParts);
}

void FolderListing::up()
{
    QDir dir(m_folder);
    if (dir.cdUp())
        setFolder(QUrl::fromLocalFile(dir.absolutePath()));
}

// Going through setFolder checks the folder again, so one removed meanwhile gives way to home.
void FolderListing::refresh() { setFolder(folder()); }

void FolderListing::list()
{
    const QDir dir(m_folder);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
    QList<QFileInfo> entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order);
    const QStringList patterns
        = m_nameFilters.isEmpty() ? QStringList{QStringLiteral("*")} : patternsOf(m_nameFilters.at(m_filterIndex));
    entries += dir.entryInfoList(patterns, QDir::Files, order);
    const QFileInfo info(m_folder);
    // On Unix a directory needs the read permission to be listed and the execute permission to
    // reach its entries.
    const QString error = info.isReadable() && info.isExecutable()
        ? QString()
        : QCoreApplication::translate("FolderListing", "This folder cannot be read.");

    beginResetModel();
    m_entries = std::move(entries);
    m_error = error;
    endResetModel();
    Q_EMIT listed();
}

QUrl FolderListing::fileFor(const QString &typed, const QString &defaultSuffix) const
{
    if (typed.trimmed().isEmpty())
        return {};
    QString path = typed;
    if (path == u"~" || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    // An absolute path passes through absoluteFilePath unchanged; cleanPath then resolves "..", so
    // "../a" names a file beside the folder shown.
    path = QDir::cleanPath(QDir(m_folder).absoluteFilePath(path));
    const QFileInfo info(path);
    // With "txt", "notes" becomes "notes.txt" and "notes.md" stays. An existing folder keeps its
    // name, so that it can still be recognised as one.
    if (!defaultSuffix.isEmpty() && !info.isDir() && info.suffix().isEmpty())
        path += u'.' + defaultSuffix;
    return QUrl::fromLocalFile(path);
}

bool FolderListing::isFolder(const QUrl &url) { return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir(); }

bool FolderListing::exists(const QUrl &url) { return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()); }
