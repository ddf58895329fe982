/*
 * Keeps interface rectangles inside the device's safe area, or pushes chosen edges back out of it.
 * One shared Watch holds the last safe area in pixels and the shares of the screen outside it;
 * CheckSafeArea polls it in the Update phase and raises an event when the shares are worked out
 * anew. TitleSafeArea turns the shares into anchors. InverseTitleSafeArea asks the TitleSafeArea
 * above it for the same shares and turns them into outward offsets. Both refresh when enabled and
 * again on the event.
 */
#include "lib/ui/widgets/layout/TitleSafeArea.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "lib/core/platform/ScreenUtils.h"

namespace Ombrel::UI {
namespace {

/// The device's safe area, in rendered pixels, and the shares of the screen outside it.
struct Watch {
    bool started = false;
    Rect lastSafeArea;
    Edges ratio;
    /// Set by a change of render resolution, whose own change of the safe area's pixels is no change of the ratios.
    bool ignoreSafeAreaChange = false;
    Event<> onChanged;
};
Resettable<Watch> s_watch;

Edges RatioOf(const Rect& safeArea) {
    const PixelSize screen = Window::Current() ? Window::Current()->RenderSize() : PixelSize{};
    // Without a screen nothing is outside the safe area.
    if (screen.width <= 0 || screen.height <= 0) return {};
    const float w = 1.0f / static_cast<float>(screen.width), h = 1.0f / static_cast<float>(screen.height);
    // The order is left, right, top, bottom. On a screen of 2000 by 1000, a safe area from (100,
    // 50) to (1900, 1000) gives 0.05, 0.05, 0 and 0.05.
    return {safeArea.x * w, 1 - w * safeArea.Max().x, 1 - h * safeArea.Max().y, h * safeArea.y};
}

void OnScreenResolutionChanged() {
    s_watch->ignoreSafeAreaChange = true;
}

void InitSafeAreaChecker(Watch& watch) {
    Core::ScreenUtils::OnScreenResolutionChanged().Subscribe(nullptr, OnScreenResolutionChanged);
    watch.lastSafeArea = Core::ScreenUtils::NativeSafeArea();
    watch.ratio = RatioOf(watch.lastSafeArea);
}

/// Initialised once, before anything reads the ratios.
Watch& Started() {
    Watch& watch = *s_watch;
    // The flag is set in the same step as it is tested, so the subscription inside is made once
    // however often the ratios are read.
    if (!std::exchange(watch.started, true)) InitSafeAreaChecker(watch);
    return watch;
}

void CheckSafeArea() {
    Watch& watch = Started();
    const Rect safeArea = Core::ScreenUtils::NativeSafeArea();
    if (safeArea == watch.lastSafeArea) return;
    // Recorded before the early return below, or the ignored change would be found again on the
    // next check and raised after all.
    watch.lastSafeArea = safeArea;
    // A margin of 100 pixels on a width of 2000 becomes 200 on 4000, and its share stays 0.05. The
    // flag is used up by one change.
    if (std::exchange(watch.ignoreSafeAreaChange, false)) return;
    watch.ratio = RatioOf(safeArea);
    watch.onChanged.Raise();
}

const FrameHook s_check(FramePhase::Update, CheckSafeArea);

void Stretch(RectTransform& rect, const Edges& inset = {}, Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
    // The shares become anchors, so the inset follows the parent's size by itself: left and right
    // shares of 0.05 give anchors at 0.05 and 0.95. With the defaults the rectangle fills its
    // parent.
    rect.SetAnchors({inset.LeftOffset, inset.BottomOffset}, {1 - inset.RightOffset, 1 - inset.TopOffset});
    rect.SetPivot(Vec2(0.5f));
    rect.SetOffsets(offsetMin, offsetMax);
    rect.Object().SetLocalScale(Vec3(1));
}

}  // namespace

VELMORA_TYPE(TitleSafeArea)
VELMORA_TYPE(InverseTitleSafeArea)

bool Edges::IsEqual(const Edges& other) const {
    return Maths::Approximately(LeftOffset, other.LeftOffset) && Maths::Approximately(RightOffset, other.RightOffset) &&
           Maths::Approximately(TopOffset, other.TopOffset) && Maths::Approximately(BottomOffset, other.BottomOffset);
}

Edges ScreenSafeAreaChecker::SafeAreaRatio() {
    return Started().ratio;
}

Event<>& ScreenSafeAreaChecker::OnSafeAreaChanged() {
    // Subscribing does not start the watch; reading the ratios or the first check does.
    return s_watch->onChanged;
}

void TitleSafeArea::Describe(Type<TitleSafeArea>& type) {
    type.Needs<RectTransform>().Optional("edgeCentrePadding", &TitleSafeArea::m_edgeCentrePadding);
}

Edges TitleSafeArea::GetPaddedBounds() const {
    Edges bounds = ScreenSafeAreaChecker::SafeAreaRatio();
    if (HasFlag(m_edgeCentrePadding, EdgeCentrePadding::Horizontal)) {
        // Both sides take the larger inset, so the content stays centred on the screen. A notch of
        // 0.05 on the left alone costs 0.05 on the right too.
        bounds.LeftOffset = bounds.RightOffset = std::max(bounds.LeftOffset, bounds.RightOffset);
    }
    if (HasFlag(m_edgeCentrePadding, EdgeCentrePadding::Vertical)) {
        bounds.TopOffset = bounds.BottomOffset = std::max(bounds.TopOffset, bounds.BottomOffset);
    }
    return bounds;
}

void TitleSafeArea::ForceRefresh() {
    Stretch(RectTransform::Of(*this), GetPaddedBounds());
}

void TitleSafeArea::OnEnable() {
    ForceRefresh();
    ScreenSafeAreaChecker::OnSafeAreaChanged().Subscribe(this, &TitleSafeArea::ForceRefresh);
}

void TitleSafeArea::OnDisable() {
    ScreenSafeAreaChecker::OnSafeAreaChanged().Unsubscribe(this);
    // Gives up the inset and fills the parent again.
    Stretch(RectTransform::Of(*this));
}

void InverseTitleSafeArea::Describe(Type<InverseTitleSafeArea>& type) {
    type.Needs<RectTransform>().Optional("edge", &InverseTitleSafeArea::m_edge);
}

void InverseTitleSafeArea::ForceRefresh() {
    const Canvas* canvas = Canvas::RootOf(Object());
    const auto safeArea = GetComponentInParent<TitleSafeArea>();
    // Read from the ratios and not from the parent's rectangle, so it does not matter which of the
    // two components hears the event first. Without a TitleSafeArea above, nothing is pushed.
    const Edges bounds = safeArea ? safeArea->GetPaddedBounds() : Edges();
    const Vec2 screen = canvas ? RectTransform::Of(*canvas).Size() : Vec2(0);
    const auto pushed = [&](Edge edge, float ratio) { return HasFlag(m_edge, edge) ? ratio : 0; };

    // Stretch changes this very rectangle, and OnRectChanged would answer by calling ForceRefresh
    // again from within itself.
    m_resizingTransform = true;
    // The anchors fill the parent, and the offsets then reach beyond it by the share times the
    // canvas size. A left share of 0.05 on a canvas 2000 wide moves the left edge out by 100.
    // Edges not named in `m_edge` stay on the parent's.
    Stretch(RectTransform::Of(*this), {},
            -screen * Vec2(pushed(Edge::Left, bounds.LeftOffset), pushed(Edge::Bottom, bounds.BottomOffset)),
            screen * Vec2(pushed(Edge::Right, bounds.RightOffset), pushed(Edge::Top, bounds.TopOffset)));
    m_resizingTransform = false;
}

void InverseTitleSafeArea::OnRectChanged() {
    // The offsets are fixed lengths, unlike the anchors of TitleSafeArea, so they must be worked
    // out again when sizes change.
    if (IsActiveAndEnabled() && !m_resizingTransform) ForceRefresh();
}

void InverseTitleSafeArea::OnEnable() {
    ForceRefresh();
    ScreenSafeAreaChecker::OnSafeAreaChanged().Subscribe(this, &InverseTitleSafeArea::ForceRefresh);
}

void InverseTitleSafeArea::OnDisable() {
    // The rectangle keeps its last offsets, whereas TitleSafeArea resets its own.
    ScreenSafeAreaChecker::OnSafeAreaChanged().Unsubscribe(this);
}

}  // namespace Ombrel::UI
