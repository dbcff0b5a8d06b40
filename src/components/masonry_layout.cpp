/*
 * Gives its children a shared column width and places them either on the shortest stack or row by
 * row. Property, width and child changes meet in scheduleLayout(), which leads to layoutChildren()
 * through a polish or directly. That sets widths first, because heights may depend on them, then
 * positions the children and reports the height taken as the implicit height.
 */
#include "components/masonry_layout.h"

#include <algorithm>

MasonryLayout::MasonryLayout(QQuickItem *parent) : QQuickItem(parent) { }

// ~QQuickItem, which runs after this, unparents the children; their visibleChanged must not
// reach a layout that is already gone.
MasonryLayout::~MasonryLayout()
{
    const QList<QQuickItem *> children = childItems();
    for (QQuickItem *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void MasonryLayout::setColumns(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    Q_EMIT columnsChanged();
    // The width is brought up to date before the layout is asked for, since layoutChildren() hands
    // out m_columnWidth as it stands.
    updateColumnWidth();
    scheduleLayout();
}

void MasonryLayout::setColumnSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_columnSpacing))
        return;
    m_columnSpacing = spacing;
    Q_EMIT columnSpacingChanged();
    updateColumnWidth();
    scheduleLayout();
}

void MasonryLayout::setRowSpacing(qreal spacing)
{
    if (qFuzzyCompare(spacing, m_rowSpacing))
        return;
    m_rowSpacing = spacing;
    Q_EMIT rowSpacingChanged();
    scheduleLayout();
}

void MasonryLayout::setInRows(bool inRows)
{
    if (inRows == m_inRows)
        return;
    m_inRows = inRows;
    Q_EMIT inRowsChanged();
    scheduleLayout();
}

void MasonryLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        QQuickItem *child = data.item;
        connect(child, &QQuickItem::heightChanged, this, &MasonryLayout::scheduleLayout);
        connect(child, &QQuickItem::visibleChanged, this, &MasonryLayout::scheduleLayout);
        scheduleLayout();
    } else if (change == ItemChildRemovedChange) {
        // Drops both connections made when the child was added, so a child that moved elsewhere no
        // longer causes layouts here.
        disconnect(data.item, nullptr, this, nullptr);
        scheduleLayout();
    } else if (change == ItemSceneChange && data.window) {
        polish();
    }
}

void MasonryLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is left out on purpose: the layout sets the implicit height, which may change the
    // height, and reacting to that would ask for another layout.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) {
        updateColumnWidth();
        scheduleLayout();
    }
}

void MasonryLayout::updateColumnWidth()
{
    const int columns = std::max(1, m_columns);
    // A width of 320 with 3 columns and a spacing of 10 gives (320 - 20) / 3 = 100. An item
    // narrower than its gaps gets 0, not a negative width.
    const qreal columnWidth = std::max<qreal>(0, (width() - (columns - 1) * m_columnSpacing) / columns);
    // One is added to both sides because qFuzzyCompare compares relative to the smaller value and
    // is of no use near zero.
    if (qFuzzyCompare(columnWidth + 1, m_columnWidth + 1))
        return;
    m_columnWidth = columnWidth;
    Q_EMIT columnWidthChanged();
}

void MasonryLayout::scheduleLayout()
{
    // polish() merges several requests into one layout before the next frame.
    if (window())
        polish();
    else
        layoutChildren();
}

void MasonryLayout::updatePolish() { layoutChildren(); }

QList<QQuickItem *> MasonryLayout::placedChildren() const
{
    QList<QQuickItem *> placed;
    const QList<QQuickItem *> children = childItems();
    // A Repeater is a child too but only makes the others; hidden children take no place.
    for (QQuickItem *child : children)
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            placed.append(child);
    return placed;
}

void MasonryLayout::layoutChildren()
{
    // Giving a child its width can change its height, which asks for another layout.
    if (m_layingOut) {
        m_layoutAgain = true;
        return;
    }
    m_layingOut = true;
    // Outside a window a height change calls back into layoutChildren() while it runs; the flag
    // turns that into another pass instead of recursion. The loop ends with the first pass that
    // asks for no more.
    do {
        m_layoutAgain = false;
        const QList<QQuickItem *> children = placedChildren();
        for (QQuickItem *child : children)
            child->setWidth(m_columnWidth);
        setImplicitHeight(m_inRows ? placeInRows(children) : placeInColumns(children));
    } while (m_layoutAgain);
    m_layingOut = false;
}

// With 2 columns of 100, both spacings 10 and heights 50, 30, 40, the third child goes to (110,
// 40), as the stacks stand at 60 and 40. They end at 60 and 90, and the result is 80 once the
// spacing below the last child is taken off.
qreal MasonryLayout::placeInColumns(const QList<QQuickItem *> &children)
{
    const int columns = std::max(1, m_columns);
    QList<qreal> stacks(columns, 0);
    for (QQuickItem *child : children) {
        const auto shortest = std::min_element(stacks.begin(), stacks.end()) - stacks.begin();
        child->setPosition(QPointF(static_cast<qreal>(shortest) * (m_columnWidth + m_columnSpacing), stacks[shortest]));
        stacks[shortest] += child->height() + m_rowSpacing;
    }
    return children.isEmpty() ? 0 : *std::max_element(stacks.begin(), stacks.end()) - m_rowSpacing;
}

// With the same three children the third starts a new row at (0, 60), below the 50 of the taller
// one, and the result is 100.
qreal MasonryLayout::placeInRows(const QList<QQuickItem *> &children)
{
    const int columns = std::max(1, m_columns);
    qreal rowTop = 0;
    qreal rowHeight = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const qsizetype column = i % columns;
        if (column == 0 && i > 0) {
            rowTop += rowHeight + m_rowSpacing;
            rowHeight = 0;
        }
        QQuickItem *child = children.at(i);
        child->setPosition(QPointF(static_cast<qreal>(column) * (m_columnWidth + m_columnSpacing), rowTop));
        rowHeight = std::max(rowHeight, child->height());
    }
    return children.isEmpty() ? 0 : rowTop + rowHeight;
}
