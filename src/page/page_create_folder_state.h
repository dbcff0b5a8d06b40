#pragma once

#include "bookmarks/bookmark.h"
#include "provider/folder_ops.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One preset of the folder editor: its colour and the name its button shows as a tool tip.
struct FolderColor {
    Q_GADGET
    QML_VALUE_TYPE(folderColor)
    QML_UNCREATABLE("The presets are PageCreateFolderState.folderColors")
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
public:
    QColor color;
    // The English name, translated by name() in the context "FolderColor".
    const char *sourceName = "";

    [[nodiscard]] QString name() const;
};

// State of the folder editor. Without a folder it creates one; given a folder (once, as the
// route argument) it edits that folder's name and colour or deletes it. The colour comes from
// the seven presets or from the HEX field. The store's answer decides when the screen closes.
class PageCreateFolderState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The route argument: a Folder, or nothing for a new folder.
    Q_PROPERTY(QVariant folder READ folder WRITE setFolder NOTIFY editingChanged)
    Q_PROPERTY(bool editMode READ editMode NOTIFY editingChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY editingChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY editingChanged)
    // The stored name of the folder being edited; empty in create mode.
    Q_PROPERTY(QString editingName READ editingName NOTIFY editingChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY selectedColorChanged)
    // The preset whose text equals the selected colour's, or -1.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedColorChanged)
    // What the HEX field shows until the user types; hexTextSet() announces each new one.
    Q_PROPERTY(QString hexText READ hexText NOTIFY hexTextSet)
    // Why the HEX field's text is no colour; empty while it is one, or empty. Saving waits
    // until it is empty again.
    Q_PROPERTY(QString hexError READ hexError NOTIFY hexErrorChanged)
    Q_PROPERTY(QList<FolderColor> folderColors READ FOLDER_COLORS CONSTANT)
    Q_PROPERTY(FolderOps *ops READ ops CONSTANT)
    // The post that a new folder holds from the start (the reader's sheet opened the editor
    // for it), or 0 for none.
    Q_PROPERTY(qint64 postToAdd MEMBER m_postToAdd NOTIFY postToAddChanged)
public:
    explicit PageCreateFolderState(QObject *parent = nullptr);

    // The seven folder colours with their names, in the order the editor offers them.
    [[nodiscard]] static const QList<FolderColor> &FOLDER_COLORS();
    // One of the seven, uniformly.
    [[nodiscard]] static QColor randomFolderColor();
    // The colour a HEX field text selects: "#abc" and "abc" are the usual shorthand for
    // #ffaabbcc (opaque); other texts are read as the store reads colours. Absent for a text
    // that is not hexadecimal (or is empty).
    [[nodiscard]] static std::optional<QColor> colorOfHexField(const QString &text);

    [[nodiscard]] QVariant folder() const;
    void setFolder(const QVariant &folder);
    [[nodiscard]] bool editMode() const { return m_editingFolder.has_value(); }
    [[nodiscard]] QString pageTitle() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] QString editingName() const { return m_editingFolder ? m_editingFolder->name : QString(); }
    [[nodiscard]] QColor selectedColor() const { return m_selectedColor; }
    [[nodiscard]] int selectedIndex() const;
    [[nodiscard]] QString hexText() const { return m_hexText; }
    [[nodiscard]] const QString &hexError() const { return m_hexError; }
    [[nodiscard]] FolderOps *ops() { return &m_ops; }

    // A preset's button: its colour, and its text into the HEX field.
    Q_INVOKABLE void pickColor(int index);
    // Every change of the HEX field: a readable text selects its colour, an unreadable one
    // keeps the colour and sets hexError, an empty one selects a random preset. The field
    // itself is left alone.
    Q_INVOKABLE void hexChanged(const QString &text);
    // Save with the name as typed: "Enter a folder name!" when it is empty, hexError while the
    // HEX field holds no colour (nothing is stored then); otherwise the folder is created (open)
    // or updated, and saved() follows once it is stored.
    Q_INVOKABLE void save(const QString &name);
    // The delete dialog's question, with the stored name.
    [[nodiscard]] Q_INVOKABLE QString deleteQuestion() const;
    // The confirmed deletion; removed() follows once it is stored.
    Q_INVOKABLE void remove();

    // The same operations for tests, which wait for them.
    QCoro::Task<void> saveAsync(QString name);
    QCoro::Task<void> removeAsync();

Q_SIGNALS:
    void editingChanged();
    void selectedColorChanged();
    void hexTextSet(const QString &text);
    void hexErrorChanged();
    void saved();
    void removed();
    void postToAddChanged();

private:
    void setSelectedColor(const QColor &color);
    void setHexText(const QString &text);
    void setHexError(const QString &error);

    FolderOps m_ops;
    std::optional<Folder> m_editingFolder;
    QColor m_selectedColor;
    QString m_hexText;
    QString m_hexError;
    qint64 m_postToAdd = 0;
};
