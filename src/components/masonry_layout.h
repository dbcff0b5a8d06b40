#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Lays its visible children out like a masonry wall: each child, in child order, goes to the
// column whose stack is shortest (the leftmost of equals) and takes that column's width.
// Its implicit height is the tallest column's. With inRows, children go row by row instead,
// left to right, each row as high as its tallest child: read in the order they come, at any
// number of columns, where a wall would put the fifth card before the fourth. A delegate that binds its width to
// columnWidth is laid out once, at its final width, instead of again when the layout places it.
class MasonryLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(qreal columnSpacing READ columnSpacing WRITE setColumnSpacing NOTIFY columnSpacingChanged)
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY rowSpacingChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(bool inRows READ inRows WRITE setInRows NOTIFY inRowsChanged)
public:
    explicit MasonryLayout(QQuickItem *parent = nullptr);
    ~MasonryLayout() override;

    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] qreal columnSpacing() const { return m_columnSpacing; }
    [[nodiscard]] qreal rowSpacing() const { return m_rowSpacing; }
    [[nodiscard]] qreal columnWidth() const { return m_columnWidth; }
    [[nodiscard]] bool inRows() const { return m_inRows; }
    void setColumns(int columns);
    void setColumnSpacing(qreal spacing);
    void setRowSpacing(qreal spacing);
    void setInRows(bool inRows);

Q_SIGNALS:
    void columnsChanged();
    void columnSpacingChanged();
    void rowSpacingChanged();
    void columnWidthChanged();
    void inRowsChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // In a window the layout waits for the next polish; outside one (tests, items not yet
    // shown) it happens at once.
    void scheduleLayout();
    void layoutChildren();
    // Places the children; returns the height they take.
    qreal placeInColumns(const QList<QQuickItem *> &children);
    qreal placeInRows(const QList<QQuickItem *> &children);
    void updateColumnWidth();
    [[nodiscard]] QList<QQuickItem *> placedChildren() const;

    int m_columns = 1;
    qreal m_columnSpacing = 0;
    qreal m_rowSpacing = 0;
    qreal m_columnWidth = 0;
    bool m_inRows = false;
    bool m_layingOut = false;
    bool m_layoutAgain = false;
};
