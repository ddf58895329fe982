/*
 * Passes a fill value to whichever of two optional images the scene has, and reads it back from
 * them, keeping no copy.
 */
#include "game/app/helpers/ProgressBar.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"

VELMORA_TYPE(ProgressBar)

void ProgressBar::Describe(Type<ProgressBar>& type) {
    type.Optional("fillImage", &ProgressBar::m_fillImage).Optional("slicedFilled", &ProgressBar::m_slicedFilled);
}

float ProgressBar::Progress() const {
    // The sliced image decides when both are set; with neither, the value reads as 0 and setting
    // it changes nothing.
    if (m_slicedFilled) return m_slicedFilled->FillAmount();
    return m_fillImage ? m_fillImage->FillAmount() : 0;
}

void ProgressBar::SetProgress(float progress) {
    if (m_fillImage) m_fillImage->SetFillAmount(progress);
    if (m_slicedFilled) m_slicedFilled->SetFillAmount(progress);
}
