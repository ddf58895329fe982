#pragma once

#include "engine/base/Enum.h"
#include "lib/ui/widgets/images/ASlicedImage.h"

namespace Ombrel::UI {

/// A sliced sprite that can keep its centre at its own size and stretch the borders instead, with the centre anywhere
/// along the way: a speech bubble whose tail points at someone.
class ImageSlicedExtended : public ASlicedImage {
public:
    enum class ImageType { Simple, Sliced };
    enum class SlicedKeepCenterSize { None = 0, KeepHorizontal = 1, KeepVertical = 2 };

    static void Describe(Type<ImageSlicedExtended>& type);

    void SetImageType(ImageType type) { ChangeMesh(m_type, type); }
    /// For a simple image.
    void SetPreserveAspect(bool preserve) { ChangeMesh(m_preserveAspect, preserve); }
    void SetKeepCenterSize(SlicedKeepCenterSize axes) { ChangeMesh(m_keepCenterSize, axes); }
    /// Where a kept centre lies: from 0 at the left edge to 1 at the right.
    float KeepCenterPositionX() const { return m_keepCenterPositionX; }
    void SetKeepCenterPositionX(float position) { ChangeMesh(m_keepCenterPositionX, position); }
    /// From 0 at the bottom to 1 at the top.
    float KeepCenterPositionY() const { return m_keepCenterPositionY; }
    void SetKeepCenterPositionY(float position) { ChangeMesh(m_keepCenterPositionY, position); }
    /// The touch threshold seen from the other side: how clear the sprite may be where a touch still counts.
    float EventAlphaThreshold() const { return 1 - AlphaHitTestMinimumThreshold(); }
    void SetEventAlphaThreshold(float threshold) { SetAlphaHitTestMinimumThreshold(1 - threshold); }
    /// Sizes the rectangle to the sprite, its anchors drawn together at their minimum.
    void SetNativeSize();

    LayoutSizes Measure(Axis axis) override;

private:
    NineSlice Slices() const override;

    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    SlicedKeepCenterSize m_keepCenterSize = SlicedKeepCenterSize::None;
    float m_keepCenterPositionX = 0.5f;
    float m_keepCenterPositionY = 0.5f;
};
VELMORA_ENUM(ImageSlicedExtended::ImageType, Simple, Sliced)
VELMORA_ENUM(ImageSlicedExtended::SlicedKeepCenterSize, None, KeepHorizontal, KeepVertical)

}  // namespace Ombrel::UI
