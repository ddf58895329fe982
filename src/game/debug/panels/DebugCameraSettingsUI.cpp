/*
 * Maps a slider's normalised value to a zoom threshold, held in a resettable static so that code
 * without access to the page can read it.
 */
#include "game/debug/panels/DebugCameraSettingsUI.h"

#include <cstdio>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugCameraSettingsUI)

namespace {

struct Zoom {
    float threshold = -1.0f;
};
Resettable<Zoom> s_zoom;

}  // namespace

void DebugCameraSettingsUI::Describe(Type<DebugCameraSettingsUI>& type) {
    type.Base<DebugPage>()
        .Optional("zoomThresholdDisplay", &DebugCameraSettingsUI::m_zoomThresholdDisplay)
        .Method("OnZoomThresholdChanged", &DebugCameraSettingsUI::OnZoomThresholdChanged);
}

float DebugCameraSettingsUI::ZoomThreshold() {
    return s_zoom->threshold;
}

void DebugCameraSettingsUI::OnZoomThresholdChanged(float normalised) {
    // Halfway, 0.5 gives 1 + 49 * 0.5 = 25.5. The value is stored before the display check, so the
    // slider works without a label.
    s_zoom->threshold = 1.0f + (50.0f - 1.0f) * normalised;
    if (!m_zoomThresholdDisplay) return;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", s_zoom->threshold);
    m_zoomThresholdDisplay->SetText(text);
}
