#pragma once

#include <set>

#include "engine/scene/Component.h"
#include "game/photo/studio/PhotoCustomiseMode.h"

namespace Ombrel::UI {
class ImageSlicedFilled;
}
class PhotoCustomiseScreen;

/// One mark of the studio's step bar, with its two looks.
struct ProgressPoint {
    static void Describe(Type<ProgressPoint>& type);

    PhotoCustomiseMode CustomiseMode = PhotoCustomiseMode::FurnitureMode;
    /// The bar's fill at this mark, from 0 to 1.
    float PercentageFilled = 0;
    Handle<SceneObject> FilledObject;
    Handle<SceneObject> UnfilledObject;
};

/// The studio's step bar: it fills up to the mark of the current step, and the marks up to it show themselves reached.
/// Steps that no mark names leave it as it is.
class PhotoCustomiseProgressBar : public Component {
public:
    static void Describe(Type<PhotoCustomiseProgressBar>& type);

    void OnModeChanged(PhotoCustomiseMode newMode);
    void SetFill(PhotoCustomiseMode newMode) { OnModeChanged(newMode); }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void ReadPoints();
    Routine Fill(size_t point);

    /// Off where another screen sets the step.
    bool m_followStudio = true;
    Handle<PhotoCustomiseScreen> m_screen;
    Handle<Ombrel::UI::ImageSlicedFilled> m_progressImage;
    float m_timeToFill = 0.3f;
    std::vector<ProgressPoint> m_progressPoints;
    std::set<PhotoCustomiseMode> m_modesToWatch;
};
