#pragma once

#include "engine/canvas/layout/Layout.h"

/// Arranges its active children, except those that ignore layout.
class ALayoutGroup : public ALayoutController, public ILayoutElement {
public:
    static void Describe(Type<ALayoutGroup>& type);

    bool IsGroup() const override { return true; }
    const Padding& GetPadding() const { return m_padding; }
    void SetPadding(const Padding& padding);

protected:
    std::vector<RectTransform*> Arranged() const;
    float Room(Axis axis) const;
    /// The inset at which something of this size is aligned.
    float Start(Axis axis, float size) const;

private:
    Padding m_padding;
    Alignment m_align;
};

/// A row or a column: `row: {spacing: 16, padding: 8, align: left}`, `column: {stretch: true}`. Children get their
/// preferred size, shrink towards their minimum when room is short, and share spare room by their `flex`. Across the
/// line they are aligned, or with `stretch` fill it unless they have a `size` there. `reversed` lays the line out from
/// its far end, as in a mirror: the last child comes first, and the padding and alignment along it swap sides.
class LinearLayout : public ALayoutGroup {
public:
    static void Describe(Type<LinearLayout>& type);

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    void SetReversed(bool reversed);
    bool IsVertical() const { return m_vertical; }

    LayoutSizes Measure(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    void ReadRow(const DataNode& node);
    void ReadColumn(const DataNode& node);
    LayoutSizes SizesOf(const RectTransform& child, Axis axis) const;

    bool m_vertical = false;
    float m_spacing = 0;
    bool m_stretch = false, m_reversed = false;
    /// Off for children that size themselves.
    bool m_controlSize = true;
};

/// Equal cells in rows: `grid: {cell: [200, 240], spacing: 16}`, with as many columns as fit unless `columns` says.
/// While the language reads from the right, every grid fills its rows from the right.
class GridLayout : public ALayoutGroup {
public:
    static void Describe(Type<GridLayout>& type);
    static bool RightToLeft();
    /// Lays every live grid out again when it changes.
    static void SetRightToLeft(bool rightToLeft);

    Vec2 CellSize() const { return m_cell; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_spacing; }
    int Columns() const;
    void SetColumns(int columns);

    LayoutSizes Measure(Axis axis) override;
    void SetLayout(Axis axis) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadGrid(const DataNode& node);
    float Extent(Axis axis, int cells) const;

    Vec2 m_cell{100}, m_spacing{0};
    int m_columns = 0;
};

/// Children at their preferred sizes, side by side in rows that break before one that would not fit, such as a list
/// of chips: `flow: {spacing: [12, 8], align: centre}`. Each row is aligned on its own and its children centred across
/// it; `reversed` fills each row from its far end, as a language that reads from the right does.
class FlowLayout : public ALayoutGroup {
public:
    static void Describe(Type<FlowLayout>& type);

    void SetReversed(bool reversed);

    LayoutSizes Measure(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    void ReadFlow(const DataNode& node);
    /// How many children each row holds, in the width there is.
    std::vector<size_t> Rows(const std::vector<RectTransform*>& children) const;
    std::vector<float> RowHeights(const std::vector<RectTransform*>& children, const std::vector<size_t>& rows) const;

    Vec2 m_spacing{0};
    bool m_reversed = false;
};
