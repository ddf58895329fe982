#pragma once

#include "game/debug/DebugPage.h"

namespace Ombrel::UI {
class SmartText;
}

/// The camera settings page: a zoom threshold between 1 and 50, set from a slider and kept for the whole run.
class DebugCameraSettingsUI : public DebugPage {
public:
    static void Describe(Type<DebugCameraSettingsUI>& type);

    /// -1 until the slider is first moved.
    static float ZoomThreshold();

    /// The slider's normalised value, 0 giving 1 and 1 giving 50.
    void OnZoomThresholdChanged(float normalised);

private:
    Handle<Ombrel::UI::SmartText> m_zoomThresholdDisplay;
};
