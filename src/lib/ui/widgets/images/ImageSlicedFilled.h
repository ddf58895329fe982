#pragma once

#include "engine/base/Enum.h"
#include "lib/ui/widgets/images/ASlicedImage.h"

namespace Ombrel::UI {

/// A sliced sprite that is drawn only as far as it is filled: a progress bar whose ends keep their shape.
class ImageSlicedFilled : public ASlicedImage {
public:
    /// The side that the fill grows towards.
    enum class FillDirection { Right, Left, Up, Down };

    static void Describe(Type<ImageSlicedFilled>& type);

    float FillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { ChangeMesh(m_fillAmount, amount > 0 ? std::min(amount, 1.0f) : 0); }
    void SetFillDirection(FillDirection direction) { ChangeMesh(m_fillDirection, direction); }

    void OnLoaded() override { SetFillAmount(m_fillAmount); }

private:
    NineSlice Slices() const override;
    Rect ShownRect() const override;

    FillDirection m_fillDirection = FillDirection::Right;
    float m_fillAmount = 1;
    /// Ends the fill with the sprite's far border instead of a cut. The least fill is then the two borders.
    bool m_capEnd = false;
};
VELMORA_ENUM(ImageSlicedFilled::FillDirection, Right, Left, Up, Down)

}  // namespace Ombrel::UI

using Ombrel::UI::ImageSlicedFilled;
