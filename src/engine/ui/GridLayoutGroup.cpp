/*
 * Turns the active child count, the constraint and the object's own size into columns and rows,
 * then places the active children as equal cells. SetLayout takes the counts first, applies the
 * content fit to its own size next, and only then reads the rectangle to align the block. That
 * order means a Flexible grid counts with the size it had before the fit.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

int GridLayoutGroup::activeChildCount() const {
    int count = 0;
    for (const auto& child : gameObject().children()) {
        if (child->activeSelf() && !child->isDestroyed()) ++count;
    }
    return count;
}

int GridLayoutGroup::columnCount() const {
    // An empty grid counts as one child, so the rounded-up divisions below give at least 1.
    const int n = std::max(1, activeChildCount());
    switch (m_constraint) {
        case Constraint::FixedColumnCount:
            return m_constraintCount;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 2 rows take (7 + 1) / 2 = 4 columns.
            return (n + m_constraintCount - 1) / m_constraintCount;
        case Constraint::Flexible:
        case Constraint::Num:
            break;
    }
    const Rect r = transform().rect();
    if (m_startAxis == Axis::Vertical) {
        const float height = r.height - m_padding.top - m_padding.bottom + m_spacing.y;
        const int rows = std::max(
            1, static_cast<int>(std::floor(height / (m_cellSize.y + m_spacing.y) + 1e-4f)));
        return (n + rows - 1) / rows;
    }
    // A row has one gap fewer than cells, so one spacing is added before dividing: 1000 wide, 30
    // padding, 200 cells and 20 spacing give 990 / 220 = 4.5, so 4 columns. The 1e-4 keeps an
    // exact fit from being rounded down to one column fewer.
    const float width = r.width - m_padding.left - m_padding.right + m_spacing.x;
    return std::max(1, static_cast<int>(std::floor(width / (m_cellSize.x + m_spacing.x) + 1e-4f)));
}

int GridLayoutGroup::rowCount() const {
    const int n = std::max(1, activeChildCount());
    if (m_constraint == Constraint::FixedRowCount) return m_constraintCount;
    // Rows follow from the columns: a Flexible grid filled by column, with room for 4 rows and 5
    // children, takes 2 columns and so 3 rows.
    const int columns = columnCount();
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::SetLayout() {
    const int columns = columnCount(), rows = rowCount();
    const Vector2 block{columns * m_cellSize.x + (columns - 1) * m_spacing.x,
                        rows * m_cellSize.y + (rows - 1) * m_spacing.y};
    RectTransform& own = transform();
    if (m_fit == ContentFit::Height) {
        const float height = block.y + m_padding.top + m_padding.bottom;
        const Rect parent =
            own.parent() ? static_cast<const RectTransform*>(own.parent())->rect() : Rect{};
        // The size delta adds to the part of the parent that the anchors span, so that part is
        // taken off. With both anchors at one height it is 0.
        own.SetSizeDelta(
            {own.sizeDelta().x, height - parent.height * (own.anchorMax().y - own.anchorMin().y)});
    } else if (m_fit == ContentFit::Width) {
        const float width = block.x + m_padding.left + m_padding.right;
        const Rect parent =
            own.parent() ? static_cast<const RectTransform*>(own.parent())->rect() : Rect{};
        own.SetSizeDelta(
            {width - parent.width * (own.anchorMax().x - own.anchorMin().x), own.sizeDelta().y});
    }
    const Rect r = own.rect();
    const float innerWidth = r.width - m_padding.left - m_padding.right;
    const float innerHeight = r.height - m_padding.top - m_padding.bottom;
    const int alignment = static_cast<int>(m_alignment);
    // Reads the alignment's value as a 3 by 3 table: 4 is column 1, row 1, so both factors are 0.5
    // and the free space is split evenly.
    const float alignX = (alignment % 3) / 2.0f, alignY = (alignment / 3) / 2.0f;
    const float startX = m_padding.left + (innerWidth - block.x) * alignX;
    const float startY = m_padding.top + (innerHeight - block.y) * alignY;

    int index = 0;
    for (const auto& child : gameObject().children()) {
        // Skipped children use up no index, so they leave no gap.
        if (!child->activeSelf() || child->isDestroyed()) continue;
        const int column = m_startAxis == Axis::Horizontal ? index % columns : index / rows;
        const int row = m_startAxis == Axis::Horizontal ? index / columns : index % rows;
        ++index;
        // Offsets of the cell's top-left corner from the parent's top-left, y down.
        const float x = startX + column * (m_cellSize.x + m_spacing.x);
        const float y = startY + row * (m_cellSize.y + m_spacing.y);
        RectTransform& cell = child->transform();
        cell.SetAnchors({0, 1}, {0, 1});
        cell.SetSizeDelta(m_cellSize);
        const Vector2 pivot = cell.pivot();
        // Anchored y runs up, hence the minus. A 200x100 cell at x 30, y 40 with a centred pivot
        // goes to (130, -90).
        cell.SetAnchoredPosition(
            {x + pivot.x * m_cellSize.x, -(y + (1.0f - pivot.y) * m_cellSize.y)});
    }
}

}  // namespace engine::ui
