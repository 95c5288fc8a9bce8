/*
 * Checks where the grid puts its children by comparing world corners, and how many columns and
 * rows it reports. The parameterised test lays out the same seven active children under each
 * constraint and axis, calling SetLayout directly. The fit test instead runs a frame, so it also
 * covers the call from LateUpdate.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// The centre of a child in the grid's space, y down from the grid's top-left corner.
Vector2 CellCentre(GameObject& grid, size_t index) {
    const auto corners = grid.transform().GetWorldCorners();
    const auto cell = grid.GetChild(index)->transform().GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre. Corner 1 is the top-left one,
    // and y is subtracted from it to run down.
    const Vector2 centre = Vector2::Lerp(cell[0], cell[2], 0.5f);
    return {centre.x - corners[1].x, corners[1].y - centre.y};
}

struct GridCase {
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Axis axis;
    Vector2 fifth;  // centre of the fifth child
    int columns, rows;
};

class GridLayoutTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayoutTest, PlacesCellsWithSpacingAndPadding) {
    const GridCase c = GetParam();
    UiTestScene ui([&](Scene&, GameObject& canvas) {
        GameObject& grid = canvas.CreateChild("Grid");
        // 1000 wide: room for four 200-unit cells with 20 spacing and 30 padding at the left.
        grid.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {1000, 800});
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.SetCellSize({200, 100});
        layout.SetSpacing({20, 10});
        layout.SetPadding({30, 0, 40, 0});
        layout.SetConstraint(c.constraint, c.count);
        layout.SetStartAxis(c.axis);
        // The panels all start at the same place with size 1x1, so the centres checked below come
        // from the layout.
        for (int i = 0; i < 7; ++i) {
            UiTestScene::AddPanel(grid, "Cell" + std::to_string(i), {0, 0}, {1, 1});
        }
        grid.CreateChild("Hidden").SetActive(false);
    });
    GameObject& grid = ui.Find("Canvas/Grid");
    grid.GetComponent<GridLayoutGroup>()->SetLayout();
    // Index 4 tells the cases apart: 3 columns filled by row put it at column 1, row 1, while 2
    // rows filled by column put it at column 2, row 0.
    const Vector2 fifth = CellCentre(grid, 4);
    EXPECT_NEAR(fifth.x, c.fifth.x, 0.01f);
    EXPECT_NEAR(fifth.y, c.fifth.y, 0.01f);
    EXPECT_EQ(grid.GetComponent<GridLayoutGroup>()->columnCount(), c.columns);
    EXPECT_EQ(grid.GetComponent<GridLayoutGroup>()->rowCount(), c.rows);
    const Vector2 first = CellCentre(grid, 0);
    // Padding plus half a cell: 30 + 100 and 40 + 50. It is the same in each case because index 0
    // takes the first cell on either axis.
    EXPECT_NEAR(first.x, 130, 0.01f);
    EXPECT_NEAR(first.y, 90, 0.01f);
}

using G = GridLayoutGroup;
// Column k's centre is 30 + 100 + 220 k; row k's is 40 + 50 + 110 k.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridLayoutTest,
    ::testing::Values(
        GridCase{G::Constraint::Flexible, 0, G::Axis::Horizontal, {130, 200}, 4, 2},
        GridCase{G::Constraint::FixedColumnCount, 3, G::Axis::Horizontal, {350, 200}, 3, 3},
        GridCase{G::Constraint::FixedRowCount, 2, G::Axis::Vertical, {570, 90}, 4, 2},
        GridCase{G::Constraint::FixedColumnCount, 2, G::Axis::Vertical, {350, 90}, 2, 4}));

TEST(GridLayoutFitTest, ContentFitGrowsTheHeightToTheRows) {
    UiTestScene ui([](Scene&, GameObject& canvas) {
        GameObject& grid = canvas.CreateChild("Grid");
        // Both anchors sit on the parent's top edge, so the height comes from the size delta
        // alone, and the top pivot makes the grid grow downwards.
        grid.transform().SetAnchors({0, 1}, {1, 1});
        grid.transform().SetPivot({0.5f, 1});
        grid.transform().SetSizeDelta({0, 0});
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        layout.SetCellSize({300, 200});
        layout.SetConstraint(G::Constraint::FixedColumnCount, 4);
        layout.SetContentFit(G::ContentFit::Height);
        for (int i = 0; i < 9; ++i) UiTestScene::AddPanel(grid, "Cell", {0, 0}, {1, 1});
    });
    ui.player().RunFrames(1);
    // Nine children in 4 columns need 3 rows of 200, with no padding or spacing set.
    EXPECT_FLOAT_EQ(ui.Find("Canvas/Grid").transform().rect().height, 600);
}

}  // namespace
}  // namespace engine::ui
