#pragma once

#include "bookmarks/bookmark.h"
#include "provider/folder_ops.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// State of the bookmarks screen: the two select modes ("Export" and "Delete") with the ticked
// folders in tick order, the questions its dialogs ask, and the changes it makes through
// FolderOps. The listing itself is the bookmark provider's.
class PageBookmarksState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selectMode READ selectMode NOTIFY selectModeChanged)
    // The select mode on screen; None outside them.
    Q_PROPERTY(Mode mode READ mode NOTIFY selectModeChanged)
    // "Export" or "Delete": the mode entered last.
    Q_PROPERTY(QString selectModeName READ selectModeName NOTIFY selectModeChanged)
    // "Export Mode" or "Delete Mode".
    Q_PROPERTY(QString selectModeHeading READ selectModeHeading NOTIFY selectModeChanged)
    // Folder ids in tick order, as numbers.
    Q_PROPERTY(QVariantList selectedFolderIds READ selectedFolderIdsForQml NOTIFY selectedFolderIdsChanged)
    Q_PROPERTY(FolderOps *ops READ ops CONSTANT)
    // Where the file dialogs start: the Documents folder, or the home folder where there is
    // none.
    Q_PROPERTY(QUrl documentsFolder READ documentsFolder CONSTANT)
public:
    // The two select modes; QML names them PageBookmarksState.Mode.Export and so on.
    enum class Mode { None, Export, Delete };
    Q_ENUM(Mode)
    static constexpr Mode EXPORT = Mode::Export;
    static constexpr Mode DELETE = Mode::Delete;

    explicit PageBookmarksState(QObject *parent = nullptr);

    [[nodiscard]] bool selectMode() const { return m_selectMode; }
    [[nodiscard]] Mode mode() const { return m_selectMode ? m_mode : Mode::None; }
    [[nodiscard]] QString selectModeName() const;
    [[nodiscard]] QString selectModeHeading() const;
    [[nodiscard]] const QList<qint64> &selectedFolderIds() const { return m_selectedFolderIds; }
    [[nodiscard]] QVariantList selectedFolderIdsForQml() const;
    [[nodiscard]] FolderOps *ops() { return &m_ops; }
    [[nodiscard]] static QUrl documentsFolder();

    // Enters a select mode with no ticks.
    Q_INVOKABLE void enterSelectMode(PageBookmarksState::Mode mode);
    // Leaves it; the ticks stay until the next entry.
    Q_INVOKABLE void exitSelectMode();
    [[nodiscard]] Q_INVOKABLE bool isSelected(qint64 folderId) const { return m_selectedFolderIds.contains(folderId); }
    // A tap on a folder card: in a select mode it ticks or unticks the folder; else the folder
    // opens or closes (once stored, with the reload).
    Q_INVOKABLE void tapFolder(const Folder &folder);
    // A long press on a folder card: the folder editor, outside a select mode only.
    Q_INVOKABLE void longPressFolder(const Folder &folder);
    // The tick button: the export text in Export mode (exportReady), the question of the
    // delete dialog in Delete mode (askDeleteFolders) when anything is ticked.
    Q_INVOKABLE void tick();
    // The delete question for one folder outside a select mode (its context menu): the folder
    // becomes the only tick, so that the confirmed deletion takes it alone.
    Q_INVOKABLE void askDeleteFolder(const Folder &folder);
    // The confirmed deletion of the ticked folders, in tick order; then the select mode ends
    // and foldersDeleted() follows.
    Q_INVOKABLE void deleteFolders();

    // "Deleting " and each ticked folder of the listing in tick order as "\"name\", ", then "?";
    // empty when nothing is ticked.
    [[nodiscard]] QString deleteFoldersQuestion() const;
    // The ticked folders of the listing, in tick order.
    [[nodiscard]] QList<Folder> selectedFolders() const;
    [[nodiscard]] Q_INVOKABLE static QString deleteItemQuestion(const QString &folderName, const QString &postTitle);
    // The number of the item at `index` of a folder of `count` items (newest highest), in
    // Bengali digits.
    [[nodiscard]] Q_INVOKABLE static QString itemNumber(int count, int index);

    // The clipboard's text for the import box, or empty (with a toast) when it is empty or blank.
    [[nodiscard]] Q_INVOKABLE QString paste() const;
    // Writes the export text to a chosen file, UTF-8; toasts the outcome, with why it failed.
    [[nodiscard]] Q_INVOKABLE bool saveToFile(const QUrl &file, const QString &text) const;
    // An export text read from a chosen or dropped file for the import box, or empty (with an
    // error toast that says why) when the file cannot be read or holds no export text.
    [[nodiscard]] Q_INVOKABLE QString openFile(const QUrl &file) const;

    // The same operations for tests, which wait for them.
    QCoro::Task<void> tickAsync();
    QCoro::Task<void> deleteFoldersAsync();

Q_SIGNALS:
    void selectModeChanged();
    void selectedFolderIdsChanged();
    void exportReady(const QString &text);
    void askDeleteFolders(const QString &question);
    void foldersDeleted();

private:
    FolderOps m_ops;
    bool m_selectMode = false;
    Mode m_mode = Mode::None;
    QList<qint64> m_selectedFolderIds;
};
