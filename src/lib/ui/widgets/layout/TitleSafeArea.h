#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/canvas/RectTransform.h"

namespace Ombrel::UI {

/// The share of the screen's width or height that lies outside the safe area on each side.
struct Edges {
    float LeftOffset = 0;
    float RightOffset = 0;
    float TopOffset = 0;
    float BottomOffset = 0;

    bool IsEqual(const Edges& other) const;
};

/// Watches the device's safe area, what its notches, rounded corners and system bars leave free, once a frame.
namespace ScreenSafeAreaChecker {

Edges SafeAreaRatio();
/// Raised when the safe area has changed, and the ratios with it. After a change of render resolution, the next change
/// of the safe area is taken as that change's own: the ratios stay and nothing is raised.
Event<>& OnSafeAreaChanged();

}  // namespace ScreenSafeAreaChecker

/// Makes its rectangle the safe part of its parent, which should cover the screen.
class TitleSafeArea : public Component {
public:
    /// The pairs of opposite edges that both take the larger inset, so that the content stays centred.
    enum class EdgeCentrePadding { None = 0, Horizontal = 1, Vertical = 2 };

    static void Describe(Type<TitleSafeArea>& type);

    Edges GetPaddedBounds() const;
    /// Whether any edge is inset.
    bool HaveSafeArea() const { return !GetPaddedBounds().IsEqual({}); }
    void ForceRefresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EdgeCentrePadding m_edgeCentrePadding = EdgeCentrePadding::None;
};
VELMORA_ENUM(TitleSafeArea::EdgeCentrePadding, None, Horizontal, Vertical)

/// Beneath a `TitleSafeArea`, fills its parent and pushes the chosen edges back out to the screen's: for a backing or
/// a dimmer that must reach them.
class InverseTitleSafeArea : public Component, public IRectListener {
public:
    enum class Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

    static void Describe(Type<InverseTitleSafeArea>& type);

    void ForceRefresh();
    void OnRectChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Edge m_edge = Edge::All;
    bool m_resizingTransform = false;
};
VELMORA_ENUM(InverseTitleSafeArea::Edge, Left, Top, Right, Bottom, All)

}  // namespace Ombrel::UI
