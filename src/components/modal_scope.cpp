/*
 * Tracks whether a covering popup stands in the overlay, and hides the scope's children from
 * accessibility while one does. Changes to the overlay's children or their visibility run
 * update(), which sets m_covered, tells accessibility clients and, on uncovering, queues
 * returnFocus(). Alongside, noteFocus() and noteVisualFocus() remember the focused control and its
 * ring, and stop recording while covered so that the control from before the popup is kept.
 * PopupAccess is separate: it writes an accessible name onto the item that shows a popup.
 */
#include "components/modal_scope.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QTimer>

namespace {
// The scope's accessible side: its child items while nothing covers it, none while a modal
// popup is shown.
class ModalScopeAccessible : public QAccessibleObject {
public:
    explicit ModalScopeAccessible(ModalScope *scope) : QAccessibleObject(scope) { }

    // Call it after isValid(): the interface can outlast its object, and object() is then null.
    [[nodiscard]] ModalScope *scope() const { return static_cast<ModalScope *>(object()); }

    // Count, index and lookup by position all go through this list, so they agree with one another
    // at a given moment.
    [[nodiscard]] QList<QQuickItem *> shownChildren() const
    {
        if (!isValid() || scope()->covered())
            return {};
        return scope()->childItems();
    }

    [[nodiscard]] QWindow *window() const override { return isValid() ? scope()->window() : nullptr; }
    // The scope stands right under the window: the items between are not accessible.
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return window() ? QAccessible::queryAccessibleInterface(window()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> children = shownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }
    [[nodiscard]] int childCount() const override { return int(shownChildren().size()); }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An object that is not a QQuickItem casts to null, which is not in the list and gives -1.
        return child ? int(shownChildren().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        // Goes from the last child to the first, since later siblings are painted over earlier
        // ones when their z is equal.
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface *at = child(i);
            if (at && at->rect().contains(x, y))
                return at;
        }
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text /*t*/) const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Pane; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid() || !scope()->isVisible())
            state.invisible = true;
        return state;
    }
    [[nodiscard]] QRect rect() const override
    {
        if (!isValid() || !scope()->window())
            return {};
        // Assistive tools expect screen coordinates, so the rectangle goes from item to scene and
        // from there to the global position.
        const QRectF scene = scope()->mapRectToScene(scope()->boundingRect());
        const QPoint topLeft = scope()->window()->mapToGlobal(scene.topLeft().toPoint());
        return {topLeft, scene.size().toSize()};
    }
};

QAccessibleInterface *scopeFactory(const QString & /*className*/, QObject *object)
{
    if (auto *scope = qobject_cast<ModalScope *>(object))
        return new ModalScopeAccessible(scope);
    // Null lets the next factory try the object.
    return nullptr;
}

// The item that shows a popup: the popup's own child of that class.
QQuickItem *popupItemOf(QObject *popup)
{
    for (QObject *child : popup->children()) {
        // The class is private to Qt Quick Controls, hence the check by name.
        if (child->inherits("QQuickPopupItem"))
            return qobject_cast<QQuickItem *>(child);
    }
    return nullptr;
}
} // namespace

ModalScope::ModalScope(QQuickItem *parent) : QQuickItem(parent)
{
    // Factories made last are asked first: this one answers for the scope before Qt Quick's.
    static const bool installed = [] {
        // The static initialiser runs once, however many scopes are made.
        QAccessible::installFactory(scopeFactory);
        return true;
    }();
    Q_UNUSED(installed)
    connect(this, &QQuickItem::windowChanged, this, &ModalScope::watchFocus);
}

// ~QQuickItem, which runs after this, moves the focus and leaves the window: nothing of that
// may reach a scope already half gone.
ModalScope::~ModalScope()
{
    disconnect(this, &QQuickItem::windowChanged, this, nullptr);
    disconnect(m_focusWatch);
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        disconnect(watch);
    if (m_overlay)
        disconnect(m_overlay, nullptr, this, nullptr);
    if (m_lastFocus)
        disconnect(m_lastFocus, nullptr, this, nullptr);
}

void ModalScope::watchFocus()
{
    // The connection belongs to the former window and has to go when the scope moves to another;
    // without a window none is made.
    disconnect(m_focusWatch);
    if (window())
        m_focusWatch = connect(window(), &QQuickWindow::activeFocusItemChanged, this, &ModalScope::noteFocus);
}

void ModalScope::noteFocus()
{
    QQuickItem *item = window() ? window()->activeFocusItem() : nullptr;
    // Focus that lands outside the scope, as in a popup's own item, is ignored too, so the opener
    // stays remembered even if the focus moves before m_covered is set.
    if (m_covered || !item || !isAncestorOf(item))
        return;
    if (item == m_lastFocus)
        return;
    if (m_lastFocus)
        disconnect(m_lastFocus, nullptr, this, nullptr);
    m_lastFocus = item;
    m_lastVisual = false;
    // A control tells its ring after the focus has arrived; kept only while it holds the focus.
    const int signal = item->metaObject()->indexOfSignal("visualFocusChanged()");
    if (signal >= 0) {
        const int slot = metaObject()->indexOfMethod("noteVisualFocus()");
        QMetaObject::connect(item, signal, this, slot);
    }
    noteVisualFocus();
    Q_EMIT lastFocusChanged();
}

void ModalScope::noteVisualFocus()
{
    // A control that loses the focus to a popup also loses its ring. Without the focus check that
    // change would overwrite the state returnFocus() needs.
    if (m_covered || !m_lastFocus || !m_lastFocus->hasActiveFocus())
        return;
    const bool visual = m_lastFocus->property("visualFocus").toBool();
    if (visual == m_lastVisual)
        return;
    m_lastVisual = visual;
    Q_EMIT lastFocusChanged();
}

// Runs from a timer, so things may have changed since the popup closed: another popup may cover
// the scope, or the control may be destroyed (the QPointer is then null), hidden or disabled.
void ModalScope::returnFocus()
{
    QQuickItem *item = m_lastFocus;
    if (m_covered || !item || !window() || !item->isVisible() || !item->isEnabled())
        return;
    // Only where Qt left the focus on that control, or nowhere: a popup that opened another
    // screen has put the focus there.
    QQuickItem *focus = window()->activeFocusItem();
    if (focus && focus != item && focus != window()->contentItem())
        return;
    if (focus != item)
        item->forceActiveFocus(m_lastVisual ? Qt::TabFocusReason : Qt::OtherFocusReason);
    // If the control already had the focus, no new focus event brings the reason, so it is set
    // directly to show the ring. m_lastVisual is true only for an item that has a visualFocus
    // property.
    if (m_lastVisual && !item->property("visualFocus").toBool())
        item->setProperty("focusReason", int(Qt::TabFocusReason));
}

void ModalScope::setOverlay(QQuickItem *overlay)
{
    if (m_overlay == overlay)
        return;
    if (m_overlay)
        disconnect(m_overlay, nullptr, this, nullptr);
    m_overlay = overlay;
    if (m_overlay)
        connect(m_overlay, &QQuickItem::childrenChanged, this, &ModalScope::watchLayers);
    // Also needed for a null overlay: it drops the old watches, and update() then clears
    // m_covered.
    watchLayers();
    Q_EMIT overlayChanged();
}

bool ModalScope::covers(const QQuickItem *item)
{
    if (!item || !item->isVisible() || !item->inherits("QQuickPopupItem"))
        return false;
    const QObject *popup = item->parent();
    if (!popup || popup->inherits("QQuickToolTip"))
        return false;
    // A menu counts even when its modal property is false; a plain popup that is not modal does
    // not.
    return popup->property("modal").toBool() || popup->inherits("QQuickMenu");
}

// Runs again whenever the overlay's children change, so the old connections go first; otherwise a
// layer that stayed would be connected twice. The closing update() catches a layer that was
// already visible when it was added.
void ModalScope::watchLayers()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    if (m_overlay) {
        for (QQuickItem *layer : m_overlay->childItems())
            m_watches << connect(layer, &QQuickItem::visibleChanged, this, &ModalScope::update);
    }
    update();
}

// Hides QQuickItem::update(), so calling update() in this class checks the layers and does not ask
// for a repaint. With two popups open, closing one leaves covered true, as the other still counts.
void ModalScope::update()
{
    bool covered = false;
    if (m_overlay) {
        const QList<QQuickItem *> layers = m_overlay->childItems();
        covered = std::any_of(layers.cbegin(), layers.cend(), [](const QQuickItem *layer) { return covers(layer); });
    }
    if (covered == m_covered)
        return;
    // Set before the signal and the accessibility events, because clients answering them ask
    // shownChildren(), which reads covered().
    m_covered = covered;
    Q_EMIT coveredChanged();
    // After Qt has given the focus back, at the end of the popup's closing.
    if (!m_covered)
        QTimer::singleShot(0, this, &ModalScope::returnFocus);
    if (QAccessible::isActive()) {
        // What was under the popup is gone from the tree, or back.
        for (QQuickItem *child : childItems()) {
            QAccessibleEvent event(child, m_covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&event);
        }
    }
}

PopupAccess::PopupAccess(QObject *popup) : QObject(popup) { }

void PopupAccess::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    QObject *popup = parent();
    QQuickItem *item = popup ? popupItemOf(popup) : nullptr;
    QQmlContext *context = popup ? qmlContext(popup) : nullptr;
    if (item && context) {
        // The context is needed to resolve the attached type Accessible from a property name given
        // as text.
        QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
        if (!property.write(m_name))
            qWarning("PopupAccess: the popup's item takes no accessible name");
    }
    Q_EMIT nameChanged();
}

// The new object has the popup as its QObject parent and is deleted with it.
PopupAccess *PopupAccess::qmlAttachedProperties(QObject *popup) { return new PopupAccess(popup); }
