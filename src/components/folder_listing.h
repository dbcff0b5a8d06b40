#pragma once

#include <QAbstractListModel>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What the file chooser shows of one folder: its sub-folders, then its files that match the
// chosen name filter, each group by name. The folder is always one that exists: one that does
// not (a Documents folder that was never made, a folder removed meanwhile) gives way to the home
// folder, so that the path shown and the entries listed always belong together. Hidden entries
// are left out.
//
// Roles:
//   fileName  (QString) the entry's name
//   isFolder  (bool)    a folder (or a link to one)
//   fileUrl   (QUrl)    the entry as a local file URL
class FolderListing : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl folder READ folder WRITE setFolder NOTIFY folderChanged)
    // The folder as the system writes paths.
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    // Labels with their patterns in brackets, as file dialogs take them: "Text files (*.txt)".
    // A label without brackets is a pattern itself.
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterIndexChanged)
    Q_PROPERTY(int count READ count NOTIFY listed)
    // Why the folder's entries could not be read; empty when they were.
    Q_PROPERTY(QString error READ error NOTIFY listed)
public:
    enum Role { FileNameRole = Qt::UserRole + 1, IsFolderRole, FileUrlRole };
    Q_ENUM(Role)

    explicit FolderListing(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QUrl folder() const { return QUrl::fromLocalFile(m_folder); }
    // A local folder URL; anything else, or a folder that does not exist, shows the home folder.
    void setFolder(const QUrl &folder);
    [[nodiscard]] QString folderPath() const;
    [[nodiscard]] bool canGoUp() const;
    [[nodiscard]] const QStringList &nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &filters);
    [[nodiscard]] int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index);
    [[nodiscard]] int count() const { return int(m_entries.size()); }
    [[nodiscard]] const QString &error() const { return m_error; }

    // The patterns of a filter label: "Text files (*.txt *.json)" gives *.txt and *.json.
    [[nodiscard]] static QStringList patternsOf(const QString &filter);
    // The local folder a chooser shows for `folder`: it, when it is a folder, else the home folder.
    [[nodiscard]] static QString existingFolder(const QUrl &folder);

    // The folder above, unless this is the root.
    Q_INVOKABLE void up();
    // Lists the folder again, as it is now.
    Q_INVOKABLE void refresh();
    // The file a typed name stands for: a name or a relative path within the folder shown, an
    // absolute path, or one under the home folder ("~/"). `defaultSuffix` is added to a name
    // without one. Empty for a blank name.
    [[nodiscard]] Q_INVOKABLE QUrl fileFor(const QString &typed, const QString &defaultSuffix = {}) const;
    [[nodiscard]] Q_INVOKABLE static bool isFolder(const QUrl &url);
    [[nodiscard]] Q_INVOKABLE static bool exists(const QUrl &url);

Q_SIGNALS:
    void folderChanged();
    void nameFiltersChanged();
    void filterIndexChanged();
    void listed();

private:
    void list();

    QString m_folder;
    QStringList m_nameFilters;
    int m_filterIndex = 0;
    QList<QFileInfo> m_entries;
    QString m_error;
};
