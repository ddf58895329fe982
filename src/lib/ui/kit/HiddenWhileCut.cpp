#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"

#include <algorithm>
#include <optional>

/// Hides a heading inside a list that scrolls while the list's edge cuts it, so that it never reads cut off mid-word,
/// and shows it again once it stands whole in view. A heading with children reaches as far as they do, which may
/// overhang it.
class HiddenWhileCut : public Component {
public:
    static void Describe(Type<HiddenWhileCut>& type) {
        type.Needs<CanvasGroup>().Required("view", &HiddenWhileCut::m_view);
    }

protected:
    void OnLateUpdate() override {
        if (!m_view) return;
        std::optional<Rect> extent;
        for (const auto& child : Object().Children()) {
            if (!child->IsActiveInHierarchy()) continue;
            const Rect rect = RectTransform::Of(*child).ScreenRect();
            extent = extent ? extent->Union(rect) : rect;
        }
        if (!extent) extent = RectTransform::Of(*this).ScreenRect();
        const Rect seen = m_view->Viewport().ScreenRect();
        // A pixel's slack for the rounding of a list that rests at its end.
        const bool whole = (extent->x >= seen.x - 1 && extent->x + extent->width <= seen.x + seen.width + 1);
        // Fades in a tenth of a second rather than blinks as the page slides past.
        const auto group = GetComponent<CanvasGroup>();
        const float step = Clock::UnscaledDeltaTime() / 0.1f, target = whole ? 1.0f : 0.0f;
        group->SetAlpha(std::clamp(target, group->Alpha() - step, group->Alpha() + step));
    }

private:
    Handle<ScrollView> m_view;
};

VELMORA_TYPE(HiddenWhileCut)
