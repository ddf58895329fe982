/*
 * Runs a live grid on a small canvas and checks where its cells stand, which of them exist and
 * what is drawn. The fixture's provider supplies the cells: a test changes its count, calls
 * ResetAll and runs a frame before it looks again. Screen rectangles are measured from the bottom
 * left, so rows further down have a smaller y.
 */
#include "lib/ui/widgets/grid/ScrollGrid.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "support/CanvasTest.h"
#include "support/NumberedCells.h"

namespace {

/// A viewport of 300 x 200 and cells of 100 x 100.
class ScrollGrids : public CanvasTest {
protected:
    ScrollGrid& ShowGrid(int count, const std::string& keys, const std::string& prefab = "ui/ScrollGrid") {
        Show(
            "{name: Cell, active: false, size: 100, tint: white, components: [ScrollGridObject]}, {components: "
            "[ObjectPoolManager]}",
            {300, 200});
        m_cells.count = count;
        m_cells.source = &Get<ScrollGridObject>("Cell");
        Build("{name: Grid, prefab: " + prefab + ", " + keys + "}")->SetParent(m_root);
        Get<ScrollGrid>("Grid").SetProvider(&m_cells);
        return Get<ScrollGrid>("Grid");
    }

    // The index must be visible, because GetVisibleObjectAtIndex gives null for a cell out of
    // view.
    Rect PlaceOf(int index) {
        return RectTransform::Of(*Get<ScrollGrid>("Grid").GetVisibleObjectAtIndex(index)).ScreenRect();
    }

    NumberedCells m_cells;
};

TEST_F(ScrollGrids, PlaceTheirCellsInTheirFirstFrameAndAgainWhenTheWidthChanges) {
    auto& grid = ShowGrid(5, "columns: {0: 2, 350: 4}, spacing: [0, 5], padding: [0, 10, 0, 20]");
    RunFrames();
    EXPECT_EQ(Get<RectTransform>("Content").Size().y, 340);
    // Each of the two columns is 150 wide and centres its cell, so x is 25; the top padding of 10
    // puts y at 200 - 10 - 100 = 90.
    EXPECT_EQ(PlaceOf(0), (Rect{25, 90, 100, 100}));
    EXPECT_EQ(PlaceOf(3), (Rect{175, -15, 100, 100}));
    EXPECT_FALSE(grid.GetVisibleObjectAtIndex(4));

    m_window.Resize({400, 200});
    RunFrames(2);
    EXPECT_EQ(PlaceOf(3), (Rect{300, 90, 100, 100}));
    EXPECT_EQ(grid.FindIndexOnDown(3), 4);
}

TEST_F(ScrollGrids, KeepAboutOneViewportOfTenThousandCellsAlive) {
    auto& grid = ShowGrid(10'000, "columns: 2, spacing: 0, padding: 0");
    RunFrames();
    grid.TweenScrollToIndex(9'999, 1, 2, Ease::Linear);
    while (grid.IsTweenScrolling()) {
        RunFrames();
        for (int index = grid.FirstVisibleIndex(); index <= grid.LastVisibleIndex(); ++index) {
            // Objects are reused as the grid scrolls, so each must have been filled again for the
            // index it now stands for.
            ASSERT_EQ(m_cells.shown.at(grid.GetVisibleObjectAtIndex(index)->InstanceId()), index);
        }
    }
    EXPECT_EQ(grid.LastVisibleIndex(), 9'999);
    EXPECT_NEAR(PlaceOf(9'999).y, 0, 0.1f);
    // At most three rows, six cells, touch the viewport at once; the bound leaves room for one
    // more row.
    EXPECT_LE(m_root->Find("Grid/Content")->ChildCount(), 8);

    m_cells.count = 1;
    grid.ResetAll();
    RunFrames();
    EXPECT_EQ(grid.LastVisibleIndex(), 0);
    // The point is the middle of the place cell 1 would take, x 175 to 275 and y 100 to 200.
    EXPECT_EQ(Picture().Pixel(225, 150), (Colour32{0, 0, 0})) << "idle cells are out of sight";
}

TEST_F(ScrollGrids, CarryOutAScrollThatWasAskedForBeforeTheyHadCells) {
    auto& grid = ShowGrid(0, "spacing: 0, padding: 0", "ui/ScrollStrip");
    int initialisations = 0;
    grid.ScrollGridInitialised.Subscribe(nullptr, [&](const auto&) { ++initialisations; });
    // With no cells yet, the request is kept until there are some instead of being refused; with
    // 100 cells, index 100 throws.
    grid.MoveToIndex(40);
    RunFrames(3);
    EXPECT_FALSE(grid.IsInitialised());

    m_cells.count = 100;
    grid.ResetAll();
    RunFrames();
    EXPECT_NEAR(PlaceOf(40).Centre().x, 150, 0.01f);
    EXPECT_EQ(grid.FirstIndexOnVisibleMiddleRow(), 40);
    EXPECT_EQ(initialisations, 1);
    EXPECT_THROW(grid.MoveToIndex(100), std::out_of_range);
}

TEST_F(ScrollGrids, FillASidewaysStripFromTheRightInALanguageThatReadsThatWay) {
    // The direction is held statically and not by this grid, so the test turns it back before it
    // ends.
    GridLayout::SetRightToLeft(true);
    auto& grid = ShowGrid(2, "spacing: 0, padding: 0", "ui/ScrollStrip");
    RunFrames();
    EXPECT_EQ(PlaceOf(0).x, 200) << "a short strip stands at the right";
    EXPECT_EQ(PlaceOf(1).x, 100);

    m_cells.count = 20;
    grid.ResetAll(true);
    RunFrames();
    EXPECT_EQ(PlaceOf(0).x, 200);
    EXPECT_FALSE(grid.GetVisibleObjectAtIndex(5));
    grid.MoveToIndex(19);
    RunFrames();
    EXPECT_NEAR(PlaceOf(19).x, 0, 0.01f) << "the last cell ends the strip at the left";
    EXPECT_NEAR(PlaceOf(18).x, 100, 0.01f) << "the cells before it stand to its right";

    GridLayout::SetRightToLeft(false);
    RunFrames(2);
    EXPECT_EQ(PlaceOf(0).x, 0) << "back from the left once the language turns";
}

TEST_F(ScrollGrids, SnapTheNearestRowToTheMiddleAfterADrag) {
    auto& grid = ShowGrid(
        20, "columns: 1, spacing: 0, components: [ScrollView: {inertia: false}, ScrollGrid: {springSnap: true}]");
    RunFrames();
    EXPECT_EQ(PlaceOf(0).Centre().y, 100);

    // The drag moves the content up by at most 140, or 1.4 rows, so row 1 is the nearest and
    // springs to the middle. Inertia is off so that the drag alone decides.
    Drag({150, 20}, {150, 160});
    RunSeconds(1);
    EXPECT_EQ(grid.FirstIndexOnVisibleMiddleRow(), 1);
    EXPECT_NEAR(PlaceOf(1).Centre().y, 100, 0.01f);
}

TEST_F(ScrollGrids, FadeOnlyAtAnEndThatHidesMore) {
    auto& grid = ShowGrid(20, "columns: 1, spacing: 0, padding: 0");
    const auto topAndBottom = [&] {
        RunFrames(2);
        const Image picture = Picture();
        // The white cells span x 100 to 200 here, so a red value of 200 or less means that the
        // edge is faded.
        return std::pair(picture.Pixel(150, 198).r > 200, picture.Pixel(150, 1).r > 200);
    };
    EXPECT_EQ(topAndBottom(), std::pair(true, false));
    grid.MoveToIndex(10);
    EXPECT_EQ(topAndBottom(), std::pair(false, false));
    grid.MoveToIndex(19);
    EXPECT_EQ(topAndBottom(), std::pair(false, true));
}

}  // namespace
