#include "lib/ui/widgets/layout/TitleSafeArea.h"

#include "device/DeviceProfile.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Frame.h"

namespace Ombrel::UI {
namespace {

struct Watch {
    Edges lastRatio = ScreenSafeAreaChecker::SafeAreaRatio();
    Event<> onChanged;
};
Resettable<Watch> s_watch;

void CheckSafeArea() {
    const Edges ratio = ScreenSafeAreaChecker::SafeAreaRatio();
    if (!std::exchange(s_watch->lastRatio, ratio).IsEqual(ratio)) s_watch->onChanged.Raise();
}

const FrameHook s_check(FramePhase::Update, CheckSafeArea);

void Stretch(RectTransform& rect, const Edges& inset = {}, Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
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
    const auto& insets = Device::DeviceProfile::Current().safeArea;
    return {insets.left, insets.right, insets.top, insets.bottom};
}

Event<>& ScreenSafeAreaChecker::OnSafeAreaChanged() {
    return s_watch->onChanged;
}

void TitleSafeArea::Describe(Type<TitleSafeArea>& type) {
    type.Needs<RectTransform>().Optional("edgeCentrePadding", &TitleSafeArea::m_edgeCentrePadding);
}

Edges TitleSafeArea::GetPaddedBounds() const {
    Edges bounds = ScreenSafeAreaChecker::SafeAreaRatio();
    if (HasFlag(m_edgeCentrePadding, EdgeCentrePadding::Horizontal)) {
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
    Stretch(RectTransform::Of(*this));
}

void InverseTitleSafeArea::Describe(Type<InverseTitleSafeArea>& type) {
    type.Needs<RectTransform>().Optional("edge", &InverseTitleSafeArea::m_edge);
}

void InverseTitleSafeArea::ForceRefresh() {
    const Canvas* canvas = Canvas::RootOf(Object());
    const auto safeArea = GetComponentInParent<TitleSafeArea>();
    const Edges bounds = safeArea ? safeArea->GetPaddedBounds() : Edges();
    const Vec2 screen = canvas ? RectTransform::Of(*canvas).Size() : Vec2(0);
    const auto pushed = [&](Edge edge, float ratio) { return HasFlag(m_edge, edge) ? ratio : 0; };

    m_resizingTransform = true;
    Stretch(RectTransform::Of(*this), {},
            -screen * Vec2(pushed(Edge::Left, bounds.LeftOffset), pushed(Edge::Bottom, bounds.BottomOffset)),
            screen * Vec2(pushed(Edge::Right, bounds.RightOffset), pushed(Edge::Top, bounds.TopOffset)));
    m_resizingTransform = false;
}

void InverseTitleSafeArea::OnRectChanged() {
    if (IsActiveAndEnabled() && !m_resizingTransform) ForceRefresh();
}

void InverseTitleSafeArea::OnEnable() {
    ForceRefresh();
    ScreenSafeAreaChecker::OnSafeAreaChanged().Subscribe(this, &InverseTitleSafeArea::ForceRefresh);
}

void InverseTitleSafeArea::OnDisable() {
    ScreenSafeAreaChecker::OnSafeAreaChanged().Unsubscribe(this);
}

}  // namespace Ombrel::UI
