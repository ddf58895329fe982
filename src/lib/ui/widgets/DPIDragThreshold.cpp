#include "engine/assets/Type.h"
#include "engine/canvas/events/EventSystem.h"
#include "lib/core/platform/ScreenUtils.h"

namespace Ombrel::UI {

/// Beside the event system, makes the distance that a finger must move before it drags the same on every screen.
class DPIDragThreshold : public Component {
public:
    static void Describe(Type<DPIDragThreshold>& type) {
        type.Needs<EventSystem>().Optional("dragThresholdInInches", &DPIDragThreshold::m_dragThresholdInInches);
    }

protected:
    void OnCreate() override {
        Core::ScreenUtils::OnScreenResolutionChanged().Subscribe(this, &DPIDragThreshold::Apply);
        Apply();
    }

private:
    void Apply() {
        // A screen that does not know its density keeps the usual threshold; with none, every tap would be a drag.
        const auto pixels = static_cast<int>(Core::ScreenUtils::DPI() * m_dragThresholdInInches);
        if (pixels > 0) GetComponent<EventSystem>()->SetDragThreshold(pixels);
    }

    float m_dragThresholdInInches = 0.125f;
};

VELMORA_TYPE(DPIDragThreshold)

}  // namespace Ombrel::UI
