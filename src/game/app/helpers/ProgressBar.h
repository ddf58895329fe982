#pragma once

#include "engine/scene/Component.h"

class ImageGraphic;
namespace Ombrel::UI {
class ImageSlicedFilled;
}

/// A value from 0 to 1, shown by either kind of filled image.
class ProgressBar : public Component {
public:
    static void Describe(Type<ProgressBar>& type);

    float Progress() const;
    void SetProgress(float progress);

private:
    Handle<ImageGraphic> m_fillImage;
    Handle<Ombrel::UI::ImageSlicedFilled> m_slicedFilled;
};
