#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace engine::ui {

// Places the active children of its object in a grid of equal cells, row by row from the upper
// left (or column by column), every frame before drawing. Children get top-left anchors and
// the cell size; their pivots are kept. The content fit grows the object's own rectangle to
// hold every row (or column), as a scroll list's content needs.
class GridLayoutGroup final : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount, Num };
    enum class Axis { Horizontal, Vertical, Num };
    using Alignment = Anchor;
    enum class ContentFit { None, Height, Width, Num };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 size) { m_cellSize = size; }
    Vector2 spacing() const { return m_spacing; }
    void SetSpacing(Vector2 spacing) { m_spacing = spacing; }
    void SetPadding(Padding padding) { m_padding = padding; }
    void SetConstraint(Constraint constraint, int count = 1) {
        m_constraint = constraint;
        m_constraintCount = count < 1 ? 1 : count;
    }
    void SetStartAxis(Axis axis) { m_startAxis = axis; }
    void SetChildAlignment(Alignment alignment) { m_alignment = alignment; }
    void SetContentFit(ContentFit fit) { m_fit = fit; }

    // Columns and rows the active children take now.
    int columnCount() const;
    int rowCount() const;
    // Places the children now.
    void SetLayout();

    void LateUpdate() override { SetLayout(); }
    std::string typeName() const override { return "GridLayoutGroup"; }

private:
    int activeChildCount() const;

    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    Padding m_padding;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
    Axis m_startAxis = Axis::Horizontal;
    Alignment m_alignment = Alignment::UpperLeft;
    ContentFit m_fit = ContentFit::None;
};

}  // namespace engine::ui
