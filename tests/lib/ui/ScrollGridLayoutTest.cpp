/*
 * Checks the layout's arithmetic without a canvas: where rows and columns lie, which scroll
 * position brings a row into place and which cell is next to another. Columns are built before
 * rows, since cells are wrapped into rows by their spans and the column count. Scroll positions
 * run from 0 to 1.
 */
#include "lib/ui/widgets/grid/ScrollGridLayout.h"

#include <gmock/gmock.h>

namespace Ombrel::UI {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

/// Cells 100 high in a viewport of 200, with padding 10 and 20 and a gap of 5.
ScrollGridLayout Grid(int columns, const std::vector<int>& spans, bool centreEnds = false) {
    ScrollGridLayout layout;
    layout.BuildColumns(std::vector<ColumnPreference>(columns), {.Length = 300});
    layout.BuildRows(
        static_cast<int>(spans.size()), [&](int index) { return ScrollGridLayout::Cell{spans[index], 100}; },
        {200, 10, 20, 5}, centreEnds);
    return layout;
}

TEST(ScrollGridLayout, StacksRowsBetweenThePaddings) {
    const auto grid = Grid(2, {1, 1, 1, 1, 1});
    EXPECT_THAT(grid.Rows(),
                ElementsAre(FieldsAre(10, 100, 0, 1), FieldsAre(115, 100, 2, 3), FieldsAre(220, 100, 4, 4)));
    EXPECT_EQ(grid.ContentLength(), 340);
    // Row 1 starts at 115; less the gap of 5 that makes 110, out of the 340 - 200 = 140 that can
    // be scrolled.
    EXPECT_FLOAT_EQ(grid.ScrollPositionOfRow(1, 0), 110.0f / 140);
    EXPECT_EQ(grid.ScrollPositionOfRow(2, 0.5f), 1);
    EXPECT_EQ(Grid(2, {}).ContentLength(), 0);
}

TEST(ScrollGridLayout, SharesWhatFixedColumnsLeaveByWeight) {
    ScrollGridLayout grid;
    const ColumnPreference columns[] = {{1, false}, {50, true}, {3, false}};
    // Paddings and gaps take 30 of the 480 and the fixed column 50; the weights 1 and 3 split the
    // remaining 400 into 100 and 300.
    grid.BuildColumns(columns, {480, 10, 10, 5});
    EXPECT_THAT(grid.Columns(0, 1), FieldsAre(10, 100));
    EXPECT_THAT(grid.Columns(1, 2), FieldsAre(115, 355));
    EXPECT_THAT(grid.Columns(0, 9), FieldsAre(10, 460));
}

TEST(ScrollGridLayout, FindsNeighboursAmongRowsOfUnequalSpans) {
    const auto grid = Grid(3, {1, 2, 1, 0, 1});
    // Cells 0 and 1 fill the three columns; the span of 0 gives cell 3 a row of its own.
    EXPECT_THAT((std::vector{grid.RowOf(1), grid.RowOf(2), grid.RowOf(3), grid.RowOf(4)}), ElementsAre(0, 1, 2, 3));
    EXPECT_THROW(grid.RowOf(5), std::out_of_range);

    EXPECT_EQ(grid.NeighbourInRow(1, +1, false), -1);
    EXPECT_EQ(grid.NeighbourInRow(1, +1, true), 0);
    EXPECT_EQ(grid.NeighbourAcrossRows(1, +1, false), 2);
    EXPECT_EQ(grid.NeighbourAcrossRows(1, -1, false), -1);
    EXPECT_EQ(grid.NeighbourAcrossRows(1, -1, true), 4);
}

TEST(ScrollGridLayout, LetsTheEndRowsOfASnappingGridReachTheMiddle) {
    const auto grid = Grid(1, {1, 1, 1}, true);
    EXPECT_EQ(grid.Rows().front().Middle(), 100);
    EXPECT_EQ(grid.MiddleRow(grid.VisibleRows(0), 0), 0);
    EXPECT_EQ(grid.MiddleRow(grid.VisibleRows(1), 1), 2);

    // One row of 100 gets 50 on either side, which fills the viewport exactly; with nothing left
    // to scroll, the position is 0.
    const auto single = Grid(1, {1}, true);
    EXPECT_EQ(single.ContentLength(), 200);
    EXPECT_EQ(single.ScrollPositionOfRow(0, 0.5f), 0);
}

}  // namespace
}  // namespace Ombrel::UI
