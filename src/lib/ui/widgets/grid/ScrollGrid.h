#pragma once

#include <optional>

#include "engine/async/Tween.h"
#include "engine/base/Event.h"
#include "engine/canvas/RectTransform.h"
#include "lib/ui/widgets/grid/ScrollGridCells.h"
#include "lib/ui/widgets/grid/ScrollGridLayout.h"

class ScrollView;

namespace Ombrel::UI {

/// Fills a scroll view with a grid of any length, of which only the rows in view have cell objects. A provider says how
/// many cells there are and fills them. Everything may be asked for at once, even before the grid has been shown: the
/// cells appear, and a scroll that was asked for happens, in its first late update.
///
/// An `alignment` says where in the viewport a row is to be: 0 at the start, 0.5 in the middle, 1 at the end.
class ScrollGrid : public Component {
public:
    static void Describe(Type<ScrollGrid>& type);

    /// The same provider again changes nothing.
    void SetProvider(Handle<IScrollGridProvider> provider);
    /// With none, the columns are chosen from the authored profiles again.
    void SetColumnPreferences(std::vector<ColumnPreference> preferences);
    /// For when the number of cells or their templates have changed.
    void ResetAll(bool resetScrollPosition = true);
    /// For when only what the cells show has changed.
    void RefreshVisibleObjects() const;
    /// The grid stays empty until the next `ResetAll`.
    void DespawnAllObjects();

    /// Whether it has shown cells yet.
    bool IsInitialised() const { return m_isInitialised; }
    Event<Handle<ScrollGrid>> ScrollGridInitialised;

    /// From 0 at the start of the content to 1 at its end.
    float NormalisedScrollPosition() const;
    void SetNormalisedScrollPosition(float position);
    /// This and the next two throw std::out_of_range for an index that an initialised grid does not have.
    float GetScrollPositionForIndex(int index, float alignment = 0.5f) const;
    void MoveToIndex(int index, float alignment = 0.5f) { ScrollTo({index, -1, alignment, 0, Ease::OutCubic}); }
    /// With a `fromIndex`, jumps there first.
    void TweenScrollToIndex(int index, float alignment = 0.5f, float duration = 0, Ease ease = Ease::OutCubic,
                            int fromIndex = -1);
    void StopTweenScrolling() const { m_currentTween.Kill(); }
    bool IsTweenScrolling() const;

    /// These four are -1 while no cell is live.
    int FirstVisibleIndex() const;
    int LastVisibleIndex() const;
    int FirstIndexOnVisibleMiddleRow() const;
    int LastIndexOnVisibleMiddleRow() const;
    /// False unless that cell is live.
    Handle<ScrollGridObject> GetVisibleObjectAtIndex(int index) const;
    int FindIndexForVisibleObject(const SceneObject& object) const;

    /// The neighbouring cell on screen, or -1.
    int FindIndexOnUp(int fromIndex, bool wrapAround = false) const {
        return Neighbour(fromIndex, Vertical, -1, wrapAround);
    }
    int FindIndexOnDown(int fromIndex, bool wrapAround = false) const {
        return Neighbour(fromIndex, Vertical, +1, wrapAround);
    }
    int FindIndexOnLeft(int fromIndex, bool wrapAround = false) const {
        return Neighbour(fromIndex, Horizontal, -1, wrapAround);
    }
    int FindIndexOnRight(int fromIndex, bool wrapAround = false) const {
        return Neighbour(fromIndex, Horizontal, +1, wrapAround);
    }

    /// After the scroll view has moved.
    int ExecutionOrder() const override { return 10; }

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    /// The columns to use when the content is wider, across the scroll axis, than a limit.
    struct ColumnProfile {
        static void Describe(Type<ColumnProfile>& type);

        float WidthGreaterThan = 0;
        std::vector<ColumnPreference> ColumnPreferences;
    };

    struct ScrollRequest {
        int ToIndex;
        int FromIndex;
        float Alignment;
        float Duration;
        ::Ease Ease;
    };

    void ReadColumns(const DataNode& count);

    Axis ScrollAxis() const { return m_isHorizontal ? Horizontal : Vertical; }
    Axis CrossAxis() const { return m_isHorizontal ? Vertical : Horizontal; }
    /// The viewport along the scroll axis, and the content across it.
    Vec2 Room() const;
    /// A sideways strip in a language that reads from the right starts at the right.
    bool ReadsFromTheRight() const;
    ScrollGridLayout::Axis RoomAlong(Axis axis) const;
    std::span<const ColumnPreference> Columns() const;

    void PopulateGrid();
    void FillRow(int row, std::vector<Handle<ScrollGridObject>>& leaving);
    void Place(ScrollGridObject& cell, const ScrollGridObject& source, const GridRow& row, int column) const;
    void Hide(const ScrollGridObject& cell) const;
    void MaintainZOrder() const;

    void ScrollTo(const ScrollRequest& request);
    void TweenTo(float position, float duration, Ease ease);
    void UpdateSpringSnap();
    const GridRow* MiddleVisibleRow() const;
    int Neighbour(int fromIndex, Axis axis, int step, bool wrapAround) const;

    Handle<ScrollView> m_scrollView;
    bool m_isHorizontal = false;
    std::vector<ColumnProfile> m_columnProfiles;
    Vec2 m_cellSpacing{0};
    Padding m_padding;
    /// After a drag, once it moves slower than the limit, the nearest row springs to the middle.
    bool m_springSnap = false;
    float m_springSnapVelocityBelow = 500;
    float m_springSnapDuration = 0.3f;
    Ease m_springSnapEaseType = Ease::OutCubic;
    /// For cells that overlap: draws them in the order of their indices, or with either part of that reversed.
    bool m_maintainZOrder = false;
    bool m_reverseZOrderOfRows = false;
    bool m_reverseZOrderWithinRows = false;
    bool m_despawnPooledObjectsOnDestroy = true;

    Handle<IScrollGridProvider> m_provider;
    std::vector<ColumnPreference> m_columnPreferences;
    ScrollGridLayout m_layout;
    ScrollGridCells m_cells;
    /// What the layout was made for; none before the first late update.
    std::optional<Vec2> m_room;
    bool m_placedRightToLeft = false;
    /// The scroll position that the live cells are for; none when they are out of date.
    std::optional<float> m_populatedPosition;
    bool m_isInitialised = false;
    bool m_beginSnapToMiddleRow = false;
    std::optional<ScrollRequest> m_scrollOnInit;
    Tween m_currentTween;
};

}  // namespace Ombrel::UI

using Ombrel::UI::ScrollGrid;
