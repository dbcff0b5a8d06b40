#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The screens under a modal popup, as a screen reader meets them: while a dialog, sheet, drawer
// or menu of `overlay` is shown, the scope has no accessible children, so that only the popup is
// left to read and act on (Qt 6.4 keeps the covered items in the tree, and Accessible.ignored
// hands an item's children to its parent instead of hiding them). The scope itself must be
// accessible (give it an Accessible.role), and so must each of its child items. Once the last
// popup closes, the control that had the focus before has it again, its focus ring shown when it
// was shown before (Qt gives the focus back without the keyboard's reason).
class ModalScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The window's overlay, which holds the item of each popup shown.
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
    // A modal popup (or a menu) is shown over the scope.
    Q_PROPERTY(bool covered READ covered NOTIFY coveredChanged)
    // The control under the scope that had the focus last (kept while a popup is shown: the
    // one the popup was opened from), and whether its focus ring was shown.
    Q_PROPERTY(QQuickItem *lastFocus READ lastFocus NOTIFY lastFocusChanged)
    Q_PROPERTY(bool lastFocusVisual READ lastFocusVisual NOTIFY lastFocusChanged)
public:
    explicit ModalScope(QQuickItem *parent = nullptr);
    ~ModalScope() override;
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;

    [[nodiscard]] QQuickItem *overlay() const { return m_overlay; }
    void setOverlay(QQuickItem *overlay);
    [[nodiscard]] bool covered() const { return m_covered; }
    [[nodiscard]] QQuickItem *lastFocus() const { return m_lastFocus; }
    [[nodiscard]] bool lastFocusVisual() const { return m_lastFocus && m_lastVisual; }

    // Whether the overlay's item `item` is a shown popup that covers what is under it.
    [[nodiscard]] static bool covers(const QQuickItem *item);

Q_SIGNALS:
    void overlayChanged();
    void coveredChanged();
    void lastFocusChanged();

private:
    // Connected by name to the focused control's visualFocusChanged.
    Q_INVOKABLE void noteVisualFocus();
    void watchLayers();
    void update();
    void watchFocus();
    void noteFocus();
    void returnFocus();

    QPointer<QQuickItem> m_overlay;
    QList<QMetaObject::Connection> m_watches;
    QMetaObject::Connection m_focusWatch;
    // The control under the scope that had the focus last, and whether its ring was shown.
    QPointer<QQuickItem> m_lastFocus;
    bool m_lastVisual = false;
    bool m_covered = false;
};

// The name a screen reader gives a popup (Accessible does not attach to a Popup in Qt 6.4):
// `PopupAccess.name: qsTr("…")` on a Popup, Dialog, Drawer or Menu names the item that shows it,
// whose role is already a dialog (a menu's, a popup menu).
class PopupAccess : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to popups")
    QML_ATTACHED(PopupAccess)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    explicit PopupAccess(QObject *popup);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);

    [[nodiscard]] static PopupAccess *qmlAttachedProperties(QObject *popup);

Q_SIGNALS:
    void nameChanged();

private:
    QString m_name;
};
