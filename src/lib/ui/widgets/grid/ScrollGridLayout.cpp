/*
 * Turns column preferences and cell sizes into positions along two axes, then answers questions
 * about them. BuildColumns has to run before BuildRows, which wraps cells by the number of columns
 * and keeps the viewport's measurements for later queries. Those queries read the stored rows,
 * which lie in ascending order of both position and index, so that they can be found by binary
 * search. Scroll positions from 0 to 1 become distances through ViewportStart, and
 * ScrollPositionOfRow goes the other way.
 */
#include "lib/ui/widgets/grid/ScrollGridLayout.h"

#include "engine/base/Format.h"
#include "engine/base/Maths.h"

#include <algorithm>
#include <stdexcept>

namespace Ombrel::UI {

void ScrollGridLayout::BuildColumns(std::span<const ColumnPreference> preferences, const Axis& across) {
    // One gap is added up front because the loop takes one off per column, though n columns have n
    // - 1 gaps between them. With length 100, gap 10, a fixed 20 and weights 1 and 2, 60 is left,
    // so a unit is 20 and the columns are 20, 20 and 40 wide.
    float free = across.Length - across.StartPadding - across.EndPadding + across.Gap;
    int weights = 0;
    for (const auto [width, isFixed] : preferences) {
        free -= across.Gap + static_cast<float>(isFixed ? width : 0);
        weights += isFixed ? 0 : width;
    }
    const float unit = weights >= 1 ? free / static_cast<float>(weights) : 0;

    m_columns.clear();
    float position = across.StartPadding;
    for (const auto [width, isFixed] : preferences) {
        m_columns.push_back({position, static_cast<float>(width) * (isFixed ? 1 : unit)});
        position += m_columns.back().Length + across.Gap;
    }
}

void ScrollGridLayout::BuildRows(int cellCount, const std::function<Cell(int)>& cellAt, const Axis& along,
                                 bool centreEnds) {
    m_along = along;
    m_gridRows.clear();
    const int columnCount = static_cast<int>(m_columns.size());
    // Starting with a full row makes the first cell open one, so back() below has a row to refer
    // to.
    int used = columnCount;
    for (int index = 0; index < cellCount; ++index) {
        const Cell cell = cellAt(index);
        // A cell that does not fit moves on whole: in three columns, spans 2, 2 and 1 give one row
        // with the first cell and one with the other two. A span wider than the grid gets a row to
        // itself.
        if (used >= columnCount || used + SpanOf(cell.ColumnSpan) > columnCount) {
            m_gridRows.push_back({.FirstIdx = index});
            used = 0;
        }
        used += SpanOf(cell.ColumnSpan);
        m_gridRows.back().LastIdx = index;
        m_gridRows.back().Height = std::max(m_gridRows.back().Height, cell.Length);
    }

    m_contentLength = 0;
    if (m_gridRows.empty()) {
        return;
    }
    // With a viewport of 400 and a first row of 100, the row starts at 150, so its middle is at
    // 200 when the scroll position is 0.
    float position = centreEnds ? (along.Length - m_gridRows.front().Height) * 0.5f : along.StartPadding;
    for (GridRow& row : m_gridRows) {
        row.YPos = position;
        position = row.End() + along.Gap;
    }
    const GridRow& last = m_gridRows.back();
    m_contentLength = last.End() + (centreEnds ? (along.Length - last.Height) * 0.5f : along.EndPadding);
}

ScrollGridLayout::Extent ScrollGridLayout::Columns(int firstColumn, int columnSpan) const {
    // A span that runs past the last column is cut off there. The length includes the gaps between
    // the columns covered.
    const int lastColumn = std::min(firstColumn + SpanOf(columnSpan), static_cast<int>(m_columns.size())) - 1;
    const float start = m_columns.at(firstColumn).Start;
    return {start, m_columns.at(lastColumn).Start + m_columns.at(lastColumn).Length - start};
}

float ScrollGridLayout::ViewportStart(float scrollPosition) const {
    // Content of 1000 in a viewport of 400 can travel 600, so position 0.5 starts at 300. Content
    // that fits does not travel.
    return Maths::Clamp01(scrollPosition) * std::max(m_contentLength - m_along.Length, 0.0f);
}

ScrollGridLayout::RowRange ScrollGridLayout::VisibleRows(float scrollPosition) const {
    if (m_gridRows.empty()) {
        return {};
    }
    const float start = ViewportStart(scrollPosition);
    const float end = start + m_along.Length;
    const auto countRows = [this](auto holds) {
        return static_cast<int>(std::ranges::partition_point(m_gridRows, holds) - m_gridRows.begin());
    };

    // When the row that the scroll position points at lies outside the viewport, one more is kept on that side.
    const GridRow& guess =
        m_gridRows[Maths::RoundToInt(Maths::Clamp01(scrollPosition) * static_cast<float>(RowCount() - 1))];
    // The count of rows that end before the viewport is also the index of the first one that does
    // not. Taking one off cannot go below 0, since the guessed row is then itself among those
    // counted.
    const int first =
        countRows([&](const GridRow& row) { return row.End() <= start; }) - (guess.End() <= start ? 1 : 0);
    const int last = countRows([&](const GridRow& row) { return row.YPos < end; }) - (guess.YPos >= end ? 0 : 1);
    return {first, last};
}

int ScrollGridLayout::MiddleRow(RowRange rows, float scrollPosition) const {
    const float target = ViewportStart(scrollPosition) + m_along.Length * 0.5f;
    int nearest = rows.First;
    for (int row = rows.First + 1; row <= rows.Last; ++row) {
        // On a tie the earlier row wins. An empty range gives back its First, so check the range
        // before using the result as a row.
        if (std::abs(m_gridRows[row].Middle() - target) < std::abs(m_gridRows[nearest].Middle() - target)) {
            nearest = row;
        }
    }
    return nearest;
}

float ScrollGridLayout::ScrollPositionOfRow(int row, float alignment) const {
    const float travel = m_contentLength - m_along.Length;
    if (travel <= 0) {
        return 0;
    }
    // For a row at 450 of height 100, a viewport of 400 and content of 1000, alignment 0.5 gives
    // 450 - 150 = 300, and 300 / 600 is position 0.5. At the exact ends, a gap is left between the
    // row and the viewport's edge.
    float start = m_gridRows.at(row).YPos + (m_gridRows[row].Height - m_along.Length) * alignment;
    if (alignment == 0) {
        start -= m_along.Gap;
    } else if (alignment == 1) {
        start += m_along.Gap;
    }
    return Maths::Clamp01(start / travel);
}

int ScrollGridLayout::RowOf(int index) const {
    // Rows hold consecutive indices, so the first row whose last index is not below this one holds
    // it. A negative index would find row 0, hence the separate check.
    const auto row = std::ranges::lower_bound(m_gridRows, index, {}, &GridRow::LastIdx);
    if (index < 0 || row == m_gridRows.end()) {
        throw std::out_of_range(Format("Could not find row index for object index {0}", index));
    }
    return static_cast<int>(row - m_gridRows.begin());
}

int ScrollGridLayout::NeighbourInRow(int index, int step, bool wrapAround) const {
    const GridRow& row = m_gridRows[RowOf(index)];
    if (index + step >= row.FirstIdx && index + step <= row.LastIdx) {
        return index + step;
    }
    if (!wrapAround) {
        return -1;
    }
    return step > 0 ? row.FirstIdx : row.LastIdx;
}

int ScrollGridLayout::NeighbourAcrossRows(int index, int step, bool wrapAround) const {
    const int from = RowOf(index);
    if (!wrapAround && (from + step < 0 || from + step >= RowCount())) {
        return -1;
    }
    // Adding the row count keeps the remainder from going negative: from row 0 of 5, a step of -1
    // gives 4.
    const GridRow& to = m_gridRows[(from + step + RowCount()) % RowCount()];
    // Keeps the place in the row, counted in cells and not in columns. From cell 5 in a row 3 to
    // 5, a row 6 to 7 gives 8, cut to 7.
    return std::min(to.FirstIdx + index - m_gridRows[from].FirstIdx, to.LastIdx);
}

int ScrollGridLayout::SpanOf(int columnSpan) const {
    return columnSpan > 0 ? columnSpan : static_cast<int>(m_columns.size());
}

}  // namespace Ombrel::UI
