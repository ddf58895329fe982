/*
 * Turns the camera's zoom percent, 0 being all the way in, into the gauge's inverted share, and a
 * drag of the slider back into a zoom for the camera.
 */
#include "game/photo/edit/PhotoEditZoomDisplay.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Slider.h"
#include "game/photo/studio/camera/PhotoCaptureCameraController.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(PhotoEditZoomDisplay)

void PhotoEditZoomDisplay::Describe(Type<PhotoEditZoomDisplay>& type) {
    type.Optional("indicator", &PhotoEditZoomDisplay::m_indicator)
        .Optional("panel", &PhotoEditZoomDisplay::m_panel)
        .Required("text", &PhotoEditZoomDisplay::m_text)
        .Optional("scrollbar", &PhotoEditZoomDisplay::m_scrollbar)
        .Optional("cameraController", &PhotoEditZoomDisplay::m_cameraController)
        .Method("OnScrollbarUpdated", &PhotoEditZoomDisplay::OnScrollbarUpdated);
}

void PhotoEditZoomDisplay::UpdateZoom(float percent) {
    const float shown = 1 - percent;
    if (m_scrollbar) {
        // Without notifying, so that merely showing the camera's zoom doesn't come back through
        // the slider's listeners as a new zoom request.
        m_scrollbar->SetValueWithoutNotify(shown);
    } else if (m_indicator && m_panel) {
        const float height = m_panel->Size().y;
        const Vec2 at = m_indicator->AnchoredPosition();
        // Runs from minus to plus half the panel's height: percent 0.25 on a panel 200 high gives
        // 0.75 * 200 - 100 = 50.
        m_indicator->SetAnchoredPosition({at.x, shown * height - height / 2});
    }
    m_text->SetText("photoedit.zoom", shown * 100);
}

void PhotoEditZoomDisplay::OnScrollbarUpdated(float percent) {
    m_text->SetText("photoedit.zoom", percent * 100);
    if (m_cameraController) m_cameraController->ZoomToPercent(1 - percent);
}
