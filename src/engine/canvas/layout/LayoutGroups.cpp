/*
 * Measures and places children in lines, grids and wrapping rows. A parent's layout first learns
 * through `Measure` what the group wants; `SetLayout` then shares out the size the group was
 * really given, once for each axis. Heights of grids and flows follow from how many children fit
 * across, so the width has to be settled before they are measured or placed. The measuring and
 * placing methods start from the same `Arranged` list, whose order fixes each child's index.
 */
#include "engine/canvas/layout/LayoutGroups.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/layout/LayoutElement.h"

VELMORA_TYPE(LinearLayout)
VELMORA_TYPE(GridLayout)
VELMORA_TYPE(FlowLayout)

void ALayoutGroup::Describe(Type<ALayoutGroup>& type) {
    type.Base<ALayoutController>()
        .Optional("padding", &ALayoutGroup::m_padding)
        .Optional("align", &ALayoutGroup::m_align);
}

void ALayoutGroup::SetPadding(const Padding& padding) {
    m_padding = padding;
    SetDirty();
}

// Children that are inactive, lack a rectangle or ignore layout drop out here, so they take up
// neither room nor spacing.
std::vector<RectTransform*> ALayoutGroup::Arranged() const {
    std::vector<RectTransform*> children;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        const SceneObject& child = Object().Child(i);
        auto* rect = child.IsActiveSelf() ? child.Peek<RectTransform>() : nullptr;
        const auto* element = rect ? child.Peek<LayoutElement>() : nullptr;
        if (rect && !(element && element->IgnoresLayout())) children.push_back(rect);
    }
    return children;
}

float ALayoutGroup::Room(Axis axis) const {
    return RectTransform::Of(*this).Size()[axis] - m_padding.Total(axis);
}

// The alignment point splits the room left over: with a lead of 10, room 200, size 80 and x at
// 0.5, the inset is 10 + 120 / 2 = 70. The vertical share is flipped because y of 1 has to give
// the smallest inset. Something larger than the room gets a negative remainder, so when centred it
// sticks out equally on both sides.
float ALayoutGroup::Start(Axis axis, float size) const {
    return m_padding.Lead(axis) + (Room(axis) - size) * (axis == Horizontal ? m_align.point.x : 1 - m_align.point.y);
}

void LinearLayout::Describe(Type<LinearLayout>& type) {
    type.Base<ALayoutGroup>()
        .Optional("vertical", &LinearLayout::m_vertical)
        .Optional("spacing", &LinearLayout::m_spacing)
        .Optional("stretch", &LinearLayout::m_stretch)
        .Optional("reversed", &LinearLayout::m_reversed)
        .Optional("controlSize", &LinearLayout::m_controlSize)
        .ShortForm("row", &LinearLayout::ReadRow)
        .Inline()
        .ShortForm("column", &LinearLayout::ReadColumn)
        .Inline();
}

void LinearLayout::ReadRow(const DataNode& node) {
    m_vertical = false;
    TypeOf<LinearLayout>().Read(this, node, {});
}

void LinearLayout::ReadColumn(const DataNode& node) {
    ReadRow(node);
    // Has to follow `ReadRow`, which clears it.
    m_vertical = true;
}

void LinearLayout::SetSpacing(float spacing) {
    m_spacing = spacing;
    SetDirty();
}

void LinearLayout::SetReversed(bool reversed) {
    m_reversed = reversed;
    SetDirty();
}

LayoutSizes LinearLayout::SizesOf(const RectTransform& child, Axis axis) const {
    // With `controlSize` off, the child's present size serves as both minimum and preferred size
    // with no flex, so the line moves it without resizing it.
    return m_controlSize ? Layout::SizesOf(child.Object(), axis)
                         : LayoutSizes{child.Size()[axis], child.Size()[axis], 0};
}

LayoutSizes LinearLayout::Measure(Axis axis) {
    // True when the axis is the one the line runs along: sizes add up there, while across it the
    // largest child decides.
    const bool along = (axis == Vertical) == m_vertical;
    const auto children = Arranged();
    float min = 0, preferred = 0;
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = SizesOf(*child, axis);
        min = along ? min + sizes.min : std::max(min, sizes.min);
        preferred = along ? preferred + sizes.preferred : std::max(preferred, sizes.preferred);
    }
    // The test for no children also keeps the unsigned `size() - 1` from wrapping round.
    const float gaps = along && !children.empty() ? m_spacing * static_cast<float>(children.size() - 1) : 0;
    const float fixed = gaps + GetPadding().Total(axis);
    return {min + fixed, preferred + fixed};
}

void LinearLayout::SetLayout(Axis axis) {
    const auto children = Arranged();
    std::vector<LayoutSizes> asked;
    LayoutSizes total{0, 0, 0};
    for (const RectTransform* child : children) {
        const LayoutSizes sizes = asked.emplace_back(SizesOf(*child, axis));
        total = {total.min + sizes.min, total.preferred + sizes.preferred, total.flexible + sizes.flexible};
    }

    // Across the line each child is placed by itself, with no sharing of room.
    if ((axis == Vertical) != m_vertical) {
        for (size_t i = 0; i < children.size(); ++i) {
            const bool fills =
                asked[i].flexible > 0 || (m_stretch && m_controlSize && children[i]->WantedSize()[axis] == 0);
            // The minimum wins over the room: with room 40, preferred 60 and minimum 50, the child
            // gets 50 and sticks out.
            const float size = std::max(asked[i].min, fills ? Room(axis) : std::min(Room(axis), asked[i].preferred));
            children[i]->Place(axis, Start(axis, size), size);
        }
        return;
    }

    const float gaps = m_spacing * (static_cast<float>(children.size()) - 1);
    const float room = Room(axis) - gaps;
    // How far all children get from minimum to preferred size. Two children of minimum 50 and
    // preferred 100 in a room of 150 give 0.5, so each becomes 75. Equal totals leave no range to
    // divide by, so they take the preferred size.
    const float share = total.min == total.preferred ? 1 : Maths::InverseLerp(total.min, total.preferred, room);
    // Only flexible children take up spare room; without any, it stays outside the line and
    // `Start` aligns the line within it.
    const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.0f) : 0;
    float inset = Start(axis, Maths::Lerp(total.min, total.preferred, share) + spare + gaps);
    for (size_t i = 0; i < children.size(); ++i) {
        // Shared by weight: 200 spare between flex 1 and 3 adds 50 and 150. A positive `spare`
        // implies a positive total, so the division holds.
        const float extra = spare > 0 ? spare * asked[i].flexible / total.flexible : 0;
        const float size = Maths::Lerp(asked[i].min, asked[i].preferred, share) + extra;
        // Mirrored in the group's full size, padding included: in a width of 300, a child of 80 at
        // inset 10 goes to 210.
        children[i]->Place(axis, m_reversed ? RectTransform::Of(*this).Size()[axis] - inset - size : inset, size);
        inset += size + m_spacing;
    }
}

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Base<ALayoutGroup>()
        .Optional("cell", &GridLayout::m_cell)
        .Optional("spacing", &GridLayout::m_spacing)
        .Optional("columns", &GridLayout::m_columns)
        .ShortForm("grid", &GridLayout::ReadGrid)
        .Inline();
}

namespace {

// The direction shared by all grids, and the enabled grids to lay out again when it changes. These
// are plain pointers, so a grid has to leave the list in `OnDisable` before it goes away.
struct GridDirection {
    bool rightToLeft = false;
    std::vector<GridLayout*> live;
};
Resettable<GridDirection> s_gridDirection;

}  // namespace

bool GridLayout::RightToLeft() {
    return s_gridDirection->rightToLeft;
}

void GridLayout::SetRightToLeft(bool rightToLeft) {
    if (std::exchange(s_gridDirection->rightToLeft, rightToLeft) == rightToLeft) return;
    for (GridLayout* grid : s_gridDirection->live) grid->SetDirty();
}

void GridLayout::OnEnable() {
    ALayoutGroup::OnEnable();
    s_gridDirection->live.push_back(this);
}

void GridLayout::OnDisable() {
    std::erase(s_gridDirection->live, this);
    ALayoutGroup::OnDisable();
}

void GridLayout::ReadGrid(const DataNode& node) {
    TypeOf<GridLayout>().Read(this, node, {});
}

void GridLayout::SetCellSize(Vec2 size) {
    if (std::exchange(m_cell, size) != size) SetDirty();
}

// A row of n cells has n - 1 gaps, so one spacing is added to the room before dividing by the
// pitch: room 650, cells of 200 and spacing 16 give 666 / 216, so 3 columns. The 0.01 absorbs
// rounding when the cells fit exactly. The pitch is kept at 1 or more to avoid dividing by zero,
// and there is at least one column however narrow the grid.
int GridLayout::Columns() const {
    if (m_columns > 0) return m_columns;
    const float pitch = std::max(m_cell.x + m_spacing.x, 1.0f);
    return std::max(static_cast<int>((Room(Horizontal) + m_spacing.x + 0.01f) / pitch), 1);
}

void GridLayout::SetColumns(int columns) {
    if (std::exchange(m_columns, columns) != columns) SetDirty();
}

float GridLayout::Extent(Axis axis, int cells) const {
    // Rows are rounded up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
    const int count = axis == Horizontal ? std::min(cells, Columns()) : (cells + Columns() - 1) / Columns();
    return count == 0 ? 0 : (m_cell[axis] + m_spacing[axis]) * static_cast<float>(count) - m_spacing[axis];
}

LayoutSizes GridLayout::Measure(Axis axis) {
    const int cells = static_cast<int>(Arranged().size());
    const float padding = GetPadding().Total(axis);
    // While the columns follow from the width, the width can't be derived from them: the grid asks
    // for one cell at least and for all cells in a single row at best.
    if (axis == Horizontal && m_columns == 0) {
        return {m_cell.x + padding, (m_cell.x + m_spacing.x) * static_cast<float>(cells) - m_spacing.x + padding};
    }
    return {Extent(axis, cells) + padding, Extent(axis, cells) + padding};
}

void GridLayout::SetLayout(Axis axis) {
    const auto children = Arranged();
    const int cells = static_cast<int>(children.size()), columns = Columns();
    const float extent = Extent(axis, cells);
    const float start = Start(axis, extent);
    const float pitch = m_cell[axis] + m_spacing[axis];
    // Only columns are mirrored; rows keep their order.
    const bool mirrored = axis == Horizontal && RightToLeft();
    for (int i = 0; i < cells; ++i) {
        const int line = axis == Horizontal ? i % columns : i / columns;
        const float offset = pitch * static_cast<float>(line);
        // Mirrored within the extent of the cells, so the block stays where it was aligned: for 3
        // cells of 200 with spacing 16 the extent is 632, and the first goes to 432 from the
        // start, the last to 0.
        children[i]->Place(axis, mirrored ? start + extent - m_cell[axis] - offset : start + offset, m_cell[axis]);
    }
}

void FlowLayout::Describe(Type<FlowLayout>& type) {
    type.Base<ALayoutGroup>()
        .Optional("spacing", &FlowLayout::m_spacing)
        .Optional("reversed", &FlowLayout::m_reversed)
        .ShortForm("flow", &FlowLayout::ReadFlow)
        .Inline();
}

void FlowLayout::ReadFlow(const DataNode& node) {
    TypeOf<FlowLayout>().Read(this, node, {});
}

void FlowLayout::SetReversed(bool reversed) {
    if (std::exchange(m_reversed, reversed) != reversed) SetDirty();
}

// Fills rows greedily in child order. In a room of 100 with spacing 10, widths of 40, 50 and 30
// give rows of 2 and 1, as 40 + 10 + 50 just fits.
std::vector<size_t> FlowLayout::Rows(const std::vector<RectTransform*>& children) const {
    std::vector<size_t> rows;
    const float room = Room(Horizontal);
    float used = 0;
    for (const RectTransform* child : children) {
        // A child wider than the room counts as exactly that wide, so it gets a row to itself.
        // `SetLayout` has to apply the same cap, or its rows would not match.
        const float width = std::min(Layout::SizesOf(child->Object(), Horizontal).preferred, room);
        if (!rows.empty() && rows.back() > 0 && used + m_spacing.x + width <= room + 0.01f) {
            ++rows.back();
            used += m_spacing.x + width;
            continue;
        }
        rows.push_back(1);
        used = width;
    }
    return rows;
}

// `rows` holds only counts, so `first` walks along the flat list of children to find where each
// row begins.
std::vector<float> FlowLayout::RowHeights(const std::vector<RectTransform*>& children,
                                          const std::vector<size_t>& rows) const {
    std::vector<float> heights;
    size_t first = 0;
    for (const size_t count : rows) {
        float height = 0;
        for (size_t i = first; i < first + count; ++i) {
            height = std::max(height, Layout::SizesOf(children[i]->Object(), Vertical).preferred);
        }
        heights.push_back(height);
        first += count;
    }
    return heights;
}

LayoutSizes FlowLayout::Measure(Axis axis) {
    const auto children = Arranged();
    const float padding = GetPadding().Total(axis);
    if (axis == Horizontal) {
        float widest = 0, all = 0;
        for (const RectTransform* child : children) {
            const LayoutSizes sizes = Layout::SizesOf(child->Object(), axis);
            // Each child could stand in a row of its own, so the widest minimum is the least the
            // flow can do with; it prefers a single row.
            widest = std::max(widest, sizes.min);
            all += sizes.preferred;
        }
        const float gaps = children.empty() ? 0 : m_spacing.x * static_cast<float>(children.size() - 1);
        return {widest + padding, all + gaps + padding};
    }
    const auto rows = Rows(children);
    const auto heights = RowHeights(children, rows);
    float total = rows.empty() ? 0 : m_spacing.y * static_cast<float>(rows.size() - 1);
    for (const float height : heights) total += height;
    // The width already fixes the rows, so the height has nothing to give and the minimum equals
    // the preferred size.
    return {total + padding, total + padding};
}

void FlowLayout::SetLayout(Axis axis) {
    const auto children = Arranged();
    const auto rows = Rows(children);
    const float whole = RectTransform::Of(*this).Size()[axis];
    if (axis == Horizontal) {
        size_t first = 0;
        for (const size_t count : rows) {
            std::vector<float> widths;
            // `Rows` never makes an empty row, so `count - 1` can't wrap round.
            float used = m_spacing.x * static_cast<float>(count - 1);
            for (size_t i = first; i < first + count; ++i) {
                const float width = std::min(Layout::SizesOf(children[i]->Object(), axis).preferred, Room(axis));
                used += widths.emplace_back(width);
            }
            float inset = Start(axis, used);
            for (size_t i = 0; i < count; ++i) {
                // Mirroring in the whole width swaps the sides of padding and alignment as well.
                children[first + i]->Place(axis, m_reversed ? whole - inset - widths[i] : inset, widths[i]);
                inset += widths[i] + m_spacing.x;
            }
            first += count;
        }
        return;
    }
    const auto heights = RowHeights(children, rows);
    float total = rows.empty() ? 0 : m_spacing.y * static_cast<float>(rows.size() - 1);
    for (const float height : heights) total += height;
    float inset = Start(axis, total);
    size_t first = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t i = first; i < first + rows[row]; ++i) {
            const float height = Layout::SizesOf(children[i]->Object(), axis).preferred;
            // Centres the child in its row: a height of 24 in a row of 40 starts 8 further in.
            children[i]->Place(axis, inset + (heights[row] - height) / 2, height);
        }
        inset += heights[row] + m_spacing.y;
        first += rows[row];
    }
}
