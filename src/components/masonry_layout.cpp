#include "components/masonry_layout.h"

#include <algorithm>

MasonryLayout::MasonryLayout(QQuickItem *parent) : QQuickItem(parent) { }

void MasonryLayout::setColumns(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    Q_EMIT columnsChanged();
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

void MasonryLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        QQuickItem *child = data.item;
        connect(child, &QQuickItem::heightChanged, this, &MasonryLayout::scheduleLayout);
        connect(child, &QQuickItem::visibleChanged, this, &MasonryLayout::scheduleLayout);
        scheduleLayout();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        scheduleLayout();
    } else if (change == ItemSceneChange && data.window) {
        polish();
    }
}

void MasonryLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) {
        updateColumnWidth();
        scheduleLayout();
    }
}

void MasonryLayout::updateColumnWidth()
{
    const int columns = std::max(1, m_columns);
    const qreal columnWidth = std::max<qreal>(0, (width() - (columns - 1) * m_columnSpacing) / columns);
    if (qFuzzyCompare(columnWidth + 1, m_columnWidth + 1))
        return;
    m_columnWidth = columnWidth;
    Q_EMIT columnWidthChanged();
}

void MasonryLayout::scheduleLayout()
{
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
    do {
        m_layoutAgain = false;
        const int columns = std::max(1, m_columns);
        const qreal columnWidth = m_columnWidth;
        QList<qreal> stacks(columns, 0);
        bool placedAny = false;
        const QList<QQuickItem *> children = placedChildren();
        for (QQuickItem *child : children) {
            const auto shortest = std::min_element(stacks.begin(), stacks.end()) - stacks.begin();
            child->setWidth(columnWidth);
            child->setPosition(QPointF(shortest * (columnWidth + m_columnSpacing), stacks[shortest]));
            stacks[shortest] += child->height() + m_rowSpacing;
            placedAny = true;
        }
        const qreal tallest = *std::max_element(stacks.begin(), stacks.end());
        setImplicitHeight(placedAny ? tallest - m_rowSpacing : 0);
    } while (m_layoutAgain);
    m_layingOut = false;
}
