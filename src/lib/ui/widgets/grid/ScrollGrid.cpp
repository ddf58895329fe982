/*
 * Shows a long list in a scroll view with live cells only for the rows in sight. `ResetAll` builds
 * the layout from the provider's count and templates and forgets the populated position. The late
 * update does the rest: it measures the room, resets when that has changed, and populates whenever
 * the scroll position differs from the one last populated. Populating releases the cells of rows
 * that went out of sight, offers them to the rows that came in, and hides those left over. Scroll
 * positions in this code start at 0 at the first cell, whatever the direction.
 */
#include "lib/ui/widgets/grid/ScrollGrid.h"

#include "engine/canvas/layout/LayoutGroups.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/ScrollView.h"
#include "lib/ui/LogID.h"

namespace Ombrel::UI {
namespace {

using Extent = ScrollGridLayout::Extent;

/// Idle cells are moved out of sight, which costs far less than switching them off and on.
constexpr float HIDDEN_OBJECT_POSITION = -10000;

Extent Anchored(float length, Extent room, ScrollGridObject::Anchor anchor) {
    using enum ScrollGridObject::Anchor;
    if (anchor == ExpandSize) return room;
    const float share = anchor == AlignCenter ? 0.5f : anchor == AlignEnd ? 1.0f : 0.0f;
    // A cell of 40 centred in a room that starts at 100 and is 100 long starts at 100 + 60 * 0.5 =
    // 130. A cell longer than its room gets a negative offset and sticks out.
    return {room.Start + (room.Length - length) * share, length};
}

}  // namespace

VELMORA_TYPE(ScrollGrid)

void ColumnPreference::Describe(Type<ColumnPreference>& type) {
    type.Optional("width", &ColumnPreference::Width).Optional("isFixed", &ColumnPreference::IsFixed);
}

void ScrollGrid::ColumnProfile::Describe(Type<ColumnProfile>& type) {
    type.Optional("widthGreaterThan", &ColumnProfile::WidthGreaterThan)
        .Required("columnPreferences", &ColumnProfile::ColumnPreferences);
}

void ScrollGrid::Describe(Type<ScrollGrid>& type) {
    type.Required("scrollView", &ScrollGrid::m_scrollView)
        .Optional("isHorizontal", &ScrollGrid::m_isHorizontal)
        .Optional("columnProfiles", &ScrollGrid::m_columnProfiles)
        .ShortForm("columns", &ScrollGrid::ReadColumns)
        .Optional("cellSpacing", &ScrollGrid::m_cellSpacing)
        .Optional("padding", &ScrollGrid::m_padding)
        .Optional("springSnap", &ScrollGrid::m_springSnap)
        .Optional("springSnapVelocityBelow", &ScrollGrid::m_springSnapVelocityBelow)
        .Optional("springSnapDuration", &ScrollGrid::m_springSnapDuration)
        .Optional("springSnapEaseType", &ScrollGrid::m_springSnapEaseType)
        .Optional("maintainZOrder", &ScrollGrid::m_maintainZOrder)
        .Optional("reverseZOrderOfRows", &ScrollGrid::m_reverseZOrderOfRows)
        .Optional("reverseZOrderWithinRows", &ScrollGrid::m_reverseZOrderWithinRows)
        .Optional("despawnPooledObjectsOnDestroy", &ScrollGrid::m_despawnPooledObjectsOnDestroy);
}

/// Equal columns: a number of them, or a map from the width above which a number holds, `{0: 4, 1800: 5}`.
void ScrollGrid::ReadColumns(const DataNode& count) {
    // The map sorts the widths, which gives the profiles the ascending order that `Columns` relies
    // on.
    std::map<float, unsigned> counts;
    if (count.IsMap()) {
        Values::Read(counts, count, {});
    } else {
        // A single number holds from width 0.
        Values::Read(counts[0], count, {});
    }
    m_columnProfiles.clear();
    for (const auto [width, columns] : counts)
        m_columnProfiles.push_back({width, std::vector<ColumnPreference>(columns)});
}

void ScrollGrid::SetProvider(Handle<IScrollGridProvider> provider) {
    if (std::exchange(m_provider, provider) != provider) ResetAll();
}

void ScrollGrid::SetColumnPreferences(std::vector<ColumnPreference> preferences) {
    m_columnPreferences = std::move(preferences);
    ResetAll();
}

void ScrollGrid::ResetAll(bool resetScrollPosition) {
    // Before the first measurement there is nothing to lay out. The late update resets the grid
    // once it has a room, so a provider or columns set earlier are not lost.
    if (!m_room || !m_provider || Columns().empty()) return;

    for (const auto& cell : m_cells.ReleaseAll()) Hide(*cell);
    // An empty position differs from any real one, so the next late update populates again. It
    // also ends a populate that is under way when the provider calls this.
    m_populatedPosition.reset();
    m_layout.BuildColumns(Columns(), RoomAlong(CrossAxis()));
    // The layout needs only spans and lengths from the templates, so no cell is taken for rows out
    // of sight.
    const auto cellAt = [&](int index) {
        const auto source = m_provider->ScrollGridTemplate(index);
        return ScrollGridLayout::Cell{source->ColumnSpan, source->Size()[ScrollAxis()]};
    };
    m_layout.BuildRows(m_provider->ScrollGridObjectCount(), cellAt, RoomAlong(ScrollAxis()), m_springSnap);

    // A sideways strip that reads from the right fills the whole view, so that its first cells stand at the right.
    const float length = m_layout.ContentLength();
    m_scrollView->Content().SetSize(ScrollAxis(),
                                    ReadsFromTheRight() ? std::max(length, Room()[ScrollAxis()]) : length);
    if (resetScrollPosition) {
        // A running tween would otherwise move the view away from the start again.
        StopTweenScrolling();
        SetNormalisedScrollPosition(0);
    }
}

void ScrollGrid::RefreshVisibleObjects() const {
    // Walks a copy, because the provider may reset the grid from within the update and so change
    // the live cells.
    for (const auto& [index, live] : std::map(m_cells.Live())) {
        if (m_provider && live.Cell) m_provider->UpdateScrollGridObject(live.Cell, index, live.Row);
    }
}

void ScrollGrid::DespawnAllObjects() {
    m_cells.DespawnAll();
    m_layout = {};
}

void ScrollGrid::OnLateUpdate() {
    // Its rectangle is not right until the canvas has been laid out once.
    if (!m_room) Canvas::UpdateAll();
    // Exchanged on its own line so that the new direction is recorded even when another reason for
    // a reset comes first.
    const bool turned = std::exchange(m_placedRightToLeft, GridLayout::RightToLeft()) != GridLayout::RightToLeft();
    if (!m_room || glm::distance(*m_room, Room()) > 0.5f || turned) {
        // `m_room` has to be set before the reset, which does nothing without it. Only the first
        // measurement sends the view to the start; later resizes keep the position.
        const bool first = !std::exchange(m_room, Room());
        ResetAll(first);
    }
    if (!m_provider || m_layout.Rows().empty()) return;

    // Set before the waiting request is run, or `ScrollTo` would just store it again. The request
    // runs before populating, so an immediate jump fills the rows at its target and not those at
    // the start.
    const bool isFirstPopulation = !std::exchange(m_isInitialised, true);
    if (const auto request = std::exchange(m_scrollOnInit, std::nullopt)) ScrollTo(*request);
    if (m_populatedPosition != NormalisedScrollPosition()) PopulateGrid();
    if (isFirstPopulation) ScrollGridInitialised.Raise(this);
    UpdateSpringSnap();
}

void ScrollGrid::OnDestroy() {
    if (m_despawnPooledObjectsOnDestroy) DespawnAllObjects();
}

Vec2 ScrollGrid::Room() const {
    Vec2 room = m_scrollView->Content().Size();
    // Along the scroll axis the room is the viewport, not the content, whose length `ResetAll`
    // sets itself. Measuring that would make a reset look like a change of room.
    room[ScrollAxis()] = m_scrollView->Viewport().Size()[ScrollAxis()];
    return room;
}

ScrollGridLayout::Axis ScrollGrid::RoomAlong(Axis axis) const {
    // The trailing padding is what the lead leaves of the total: 30 in all with a lead of 10 gives
    // 20.
    return {Room()[axis], m_padding.Lead(axis), m_padding.Total(axis) - m_padding.Lead(axis), m_cellSpacing[axis]};
}

std::span<const ColumnPreference> ScrollGrid::Columns() const {
    // Preferences set from code win over the profiles.
    if (!m_columnPreferences.empty() || m_columnProfiles.empty()) return m_columnPreferences;

    // The first profile also serves when no width is exceeded. After that the last match wins, so
    // profiles must be in ascending order: with `{0: 4, 1800: 5}` a width of 1800 still gives 4
    // columns, and 1801 gives 5.
    const ColumnProfile* chosen = &m_columnProfiles.front();
    for (const ColumnProfile& profile : m_columnProfiles) {
        if (Room()[CrossAxis()] > profile.WidthGreaterThan) chosen = &profile;
    }
    return chosen->ColumnPreferences;
}

void ScrollGrid::PopulateGrid() {
    m_populatedPosition = NormalisedScrollPosition();
    const auto rows = m_layout.VisibleRows(*m_populatedPosition);
    // Going from rows 0 to 4 to rows 1 to 5 releases the cells of row 0, which row 5 can then
    // take. Releasing first is what makes them available.
    auto leaving = m_cells.ReleaseOutside(rows.First, rows.Last);
    // The provider may reset the grid as it fills a cell, and the rest of these rows then no longer exist.
    for (int row = rows.First; row <= rows.Last && m_populatedPosition; ++row) FillRow(row, leaving);

    for (const auto& cell : leaving) {
        Hide(*cell);
        m_provider->ScrollGridObjectHidden(cell);
    }
    if (m_maintainZOrder) MaintainZOrder();
}

void ScrollGrid::FillRow(int row, std::vector<Handle<ScrollGridObject>>& leaving) {
    // A copy, since a reset by the provider rebuilds the rows while this one is being filled.
    const GridRow gridRow = m_layout.Rows().at(row);
    // Rows are filled and released whole, so its first cell tells whether a row is already there.
    if (m_cells.Live().contains(gridRow.FirstIdx)) return;

    int column = 0;
    for (int index = gridRow.FirstIdx; index <= gridRow.LastIdx && m_populatedPosition; ++index) {
        const auto source = m_provider->ScrollGridTemplate(index);
        if (const auto cell = m_cells.Take(index, row, source, m_scrollView->Content().Object())) {
            // A cell that was taken again must not be hidden, nor reported as hidden, after the
            // rows are filled.
            std::erase(leaving, cell);
            // Placed before the update, so the provider fills a cell that already has its position
            // and size.
            Place(*cell, *source, gridRow, column);
            m_provider->UpdateScrollGridObject(cell, index, row);
        }
        // Advances even when no cell could be had, so the rest of the row keeps its columns. Spans
        // of 2, 1 and 1 start at columns 0, 2 and 3.
        column += source->ColumnSpan;
    }
}

void ScrollGrid::Place(ScrollGridObject& cell, const ScrollGridObject& source, const GridRow& row, int column) const {
    const Vec2 size = source.Size();
    // `HorizontalAnchor` applies across the scroll direction and `VerticalAnchor` along it, so in
    // a sideways grid they act on the opposite screen axes. Sizes come from the template, as a
    // reused cell may still have an earlier size.
    const Extent across =
        Anchored(size[CrossAxis()], m_layout.Columns(column, source.ColumnSpan), source.HorizontalAnchor);
    const Extent along = Anchored(size[ScrollAxis()], {row.YPos, row.Height}, source.VerticalAnchor);
    // Rows read from the right in a language that does, and so does a sideways strip.
    const bool mirrored = CrossAxis() == Horizontal && GridLayout::RightToLeft();
    // In a room 1000 wide, a cell of 200 that starts at 100 is mirrored to 1000 - 100 - 200 = 700.
    RectTransform::Of(cell).Place(CrossAxis(), mirrored ? Room().x - across.Start - across.Length : across.Start,
                                  across.Length);
    const float content = m_scrollView->Content().Size()[ScrollAxis()];
    RectTransform::Of(cell).Place(
        ScrollAxis(), ReadsFromTheRight() ? content - along.Start - along.Length : along.Start, along.Length);
}

void ScrollGrid::Hide(const ScrollGridObject& cell) const {
    // Moving it on the cross axis alone is enough, and scrolling does not bring it back into view.
    RectTransform::Of(cell).Place(CrossAxis(), HIDDEN_OBJECT_POSITION, cell.Size()[CrossAxis()]);
}

void ScrollGrid::MaintainZOrder() const {
    std::map<std::pair<int, int>, Handle<ScrollGridObject>> backToFront;
    for (const auto& [index, live] : m_cells.Live()) {
        // Negated keys reverse the map's order: rows 0, 1 and 2 become 0, -1 and -2, and are
        // walked as 2, 1, 0. Later siblings are drawn in front.
        backToFront[{m_reverseZOrderOfRows ? -live.Row : live.Row, m_reverseZOrderWithinRows ? -index : index}] =
            live.Cell;
    }
    int siblingIndex = 0;
    for (const auto& [place, cell] : backToFront) cell->Object().SetSiblingIndex(siblingIndex++);
}

bool ScrollGrid::ReadsFromTheRight() const {
    return m_isHorizontal && GridLayout::RightToLeft();
}

// The grid counts from its first cell; the view counts from the left, or from the bottom.
float ScrollGrid::NormalisedScrollPosition() const {
    const float position = m_scrollView->NormalisedPosition(ScrollAxis());
    return m_isHorizontal && !ReadsFromTheRight() ? position : 1 - position;
}

void ScrollGrid::SetNormalisedScrollPosition(float position) {
    // Undoes the conversion in `NormalisedScrollPosition`: in a vertical grid 0.25 from the first
    // cell is 0.75 for the view.
    m_scrollView->SetNormalisedPosition(ScrollAxis(), m_isHorizontal && !ReadsFromTheRight() ? position : 1 - position);
}

float ScrollGrid::GetScrollPositionForIndex(int index, float alignment) const {
    return m_layout.ScrollPositionOfRow(m_layout.RowOf(index), alignment);
}

void ScrollGrid::TweenScrollToIndex(int index, float alignment, float duration, Ease ease, int fromIndex) {
    // A snap still pending from a drag would compete with this scroll.
    m_beginSnapToMiddleRow = false;
    ScrollTo({index, fromIndex, alignment, duration, ease});
}

bool ScrollGrid::IsTweenScrolling() const {
    // A timed request that waits for the first population counts as scrolling already.
    return m_currentTween.IsActive() || (m_scrollOnInit && m_scrollOnInit->Duration > 0);
}

void ScrollGrid::ScrollTo(const ScrollRequest& request) {
    // There may be no rows to scroll to yet. Only the latest request is kept.
    if (!m_isInitialised) {
        m_scrollOnInit = request;
        return;
    }
    // A negative `FromIndex` means to start from where the view is now.
    if (request.FromIndex >= 0)
        SetNormalisedScrollPosition(GetScrollPositionForIndex(request.FromIndex, request.Alignment));
    TweenTo(GetScrollPositionForIndex(request.ToIndex, request.Alignment), request.Duration, request.Ease);
}

void ScrollGrid::TweenTo(float position, float duration, Ease ease) {
    StopTweenScrolling();
    if (duration <= 0) return SetNormalisedScrollPosition(position);
    const auto set = [this](float now) { SetNormalisedScrollPosition(now); };
    m_currentTween =
        Tween::Value(this, NormalisedScrollPosition(), position, duration, set).SetEase(ease).SetUnscaled();
}

void ScrollGrid::UpdateSpringSnap() {
    if (m_scrollView->IsDragging()) {
        StopTweenScrolling();
        // Armed for as long as the drag lasts and used after it ends. A single row leaves nothing
        // to snap to.
        m_beginSnapToMiddleRow = m_springSnap && m_layout.Rows().size() > 1;
        return;
    }
    if (!m_beginSnapToMiddleRow || std::abs(m_scrollView->Velocity()[ScrollAxis()]) >= m_springSnapVelocityBelow)
        return;

    // Cleared before the snap, so one drag leads to at most one. If another tween is already
    // running, the snap is dropped.
    m_beginSnapToMiddleRow = false;
    if (const GridRow* row = m_currentTween.IsActive() ? nullptr : MiddleVisibleRow()) {
        TweenTo(GetScrollPositionForIndex(row->FirstIdx), m_springSnapDuration, m_springSnapEaseType);
    }
}

const GridRow* ScrollGrid::MiddleVisibleRow() const {
    if (!m_populatedPosition || m_layout.Rows().empty()) {
        Log::Warning(LogID::UI,
                     "ScrollGrid.MiddleVisibleRowIndex should only be accessed after PopulateGrid() has been "
                     "called at least once following a ResetAll()");
        return nullptr;
    }
    return &m_layout.Rows()[m_layout.MiddleRow(m_layout.VisibleRows(*m_populatedPosition), *m_populatedPosition)];
}

int ScrollGrid::FirstVisibleIndex() const {
    // The live cells are sorted by index, so the ends of the map are the first and last cells.
    return m_cells.Live().empty() ? -1 : m_cells.Live().begin()->first;
}

int ScrollGrid::LastVisibleIndex() const {
    return m_cells.Live().empty() ? -1 : m_cells.Live().rbegin()->first;
}

int ScrollGrid::FirstIndexOnVisibleMiddleRow() const {
    const GridRow* row = MiddleVisibleRow();
    return row ? row->FirstIdx : -1;
}

int ScrollGrid::LastIndexOnVisibleMiddleRow() const {
    const GridRow* row = MiddleVisibleRow();
    return row ? row->LastIdx : -1;
}

Handle<ScrollGridObject> ScrollGrid::GetVisibleObjectAtIndex(int index) const {
    const auto live = m_cells.Live().find(index);
    return live != m_cells.Live().end() ? live->second.Cell : nullptr;
}

int ScrollGrid::FindIndexForVisibleObject(const SceneObject& object) const {
    for (const auto& [index, live] : m_cells.Live()) {
        if (live.Cell && &live.Cell->Object() == &object) return index;
    }
    return -1;
}

int ScrollGrid::Neighbour(int fromIndex, Axis axis, int step, bool wrapAround) const {
    // A step along the scroll axis changes the row; a step on the other axis stays within it.
    return axis == ScrollAxis() ? m_layout.NeighbourAcrossRows(fromIndex, step, wrapAround)
                                : m_layout.NeighbourInRow(fromIndex, step, wrapAround);
}

}  // namespace Ombrel::UI
