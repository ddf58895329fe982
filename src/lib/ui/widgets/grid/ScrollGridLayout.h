#pragma once

#include <functional>
#include <span>
#include <vector>

template <class T>
class Type;

namespace Ombrel::UI {

/// A fixed column is `Width` units wide. The others share what is left, with `Width` as their weight.
struct ColumnPreference {
    static void Describe(Type<ColumnPreference>& type);

    int Width = 1;
    bool IsFixed = false;
};

/// A line of cells across the scroll axis; in a horizontal grid, a vertical strip.
struct GridRow {
    float YPos = 0;    ///< From the start of the content, along the scroll axis.
    float Height = 0;  ///< Along the scroll axis.
    int FirstIdx = 0;
    int LastIdx = 0;

    float End() const { return YPos + Height; }
    float Middle() const { return YPos + Height * 0.5f; }
};

/// The arithmetic of a `ScrollGrid`: where its columns and rows lie, and which of them are in view. It knows nothing of
/// scene objects, nor which way the grid scrolls.
class ScrollGridLayout {
public:
    /// The room along one axis.
    struct Axis {
        float Length = 0;  ///< Of the content across the scroll axis; of the viewport along it.
        float StartPadding = 0;
        float EndPadding = 0;
        float Gap = 0;
    };

    struct Cell {
        int ColumnSpan = 1;  ///< 0 is the whole row.
        float Length = 0;    ///< Along the scroll axis.
    };

    struct Extent {
        float Start = 0;
        float Length = 0;
    };

    /// Rows from `First` to `Last` inclusive; none by default.
    struct RowRange {
        int First = 0;
        int Last = -1;

        bool Contains(int row) const { return row >= First && row <= Last; }
    };

    void BuildColumns(std::span<const ColumnPreference> preferences, const Axis& across);
    /// With `centreEnds`, the padding is whatever lets the first and last rows reach the middle of the viewport.
    void BuildRows(int cellCount, const std::function<Cell(int index)>& cellAt, const Axis& along, bool centreEnds);

    const std::vector<GridRow>& Rows() const { return m_gridRows; }
    float ContentLength() const { return m_contentLength; }
    /// What a cell covers across the scroll axis.
    Extent Columns(int firstColumn, int columnSpan) const;

    /// `scrollPosition` runs from 0 at the start of the content to 1 at its end.
    float ViewportStart(float scrollPosition) const;
    /// The rows that meet the viewport, and sometimes one more on either side.
    RowRange VisibleRows(float scrollPosition) const;
    /// The row of the range whose middle is nearest to the viewport's.
    int MiddleRow(RowRange rows, float scrollPosition) const;
    /// The scroll position that puts a row at the start (0), middle (0.5) or end (1) of the viewport.
    float ScrollPositionOfRow(int row, float alignment) const;

    /// Throws std::out_of_range when no row holds the cell.
    int RowOf(int index) const;
    /// The cell one step (-1 or +1) away, or -1.
    int NeighbourInRow(int index, int step, bool wrapAround) const;
    int NeighbourAcrossRows(int index, int step, bool wrapAround) const;

private:
    int RowCount() const { return static_cast<int>(m_gridRows.size()); }
    int SpanOf(int columnSpan) const;

    std::vector<Extent> m_columns;
    std::vector<GridRow> m_gridRows;
    Axis m_along;
    float m_contentLength = 0;
};

}  // namespace Ombrel::UI
