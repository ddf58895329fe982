#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}
class PhotoCaptureCameraController;
class RectTransform;
class Slider;

/// The edit screen's zoom gauge: full when the camera is zoomed all the way in. It shows the share of the zoom that is
/// left, as a slider or an indicator that runs up its panel, and as "75%".
class PhotoEditZoomDisplay : public Component {
public:
    static void Describe(Type<PhotoEditZoomDisplay>& type);

    /// `percent` is the camera's zoom from 0 (all the way in) to 1.
    void UpdateZoom(float percent);
    void OnScrollbarUpdated(float percent);
    void SetCameraController(Handle<PhotoCaptureCameraController> controller) {
        m_cameraController = std::move(controller);
    }

private:
    Handle<RectTransform> m_indicator;
    Handle<RectTransform> m_panel;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    Handle<Slider> m_scrollbar;
    Handle<PhotoCaptureCameraController> m_cameraController;
};
