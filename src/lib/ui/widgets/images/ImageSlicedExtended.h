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
    /// From (0, 0) at the bottom left to (1, 1).
    Vec2 KeepCenterPosition() const { return m_keepCenterPosition; }
    void SetKeepCenterPosition(Vec2 position) { ChangeMesh(m_keepCenterPosition, position); }
    void SetNativeSize();

    LayoutSizes Measure(Axis axis) override;

private:
    NineSlice Slices() const override;

    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    SlicedKeepCenterSize m_keepCenterSize = SlicedKeepCenterSize::None;
    Vec2 m_keepCenterPosition{0.5f};
};
VELMORA_ENUM(ImageSlicedExtended::ImageType, Simple, Sliced)
VELMORA_ENUM(ImageSlicedExtended::SlicedKeepCenterSize, None, KeepHorizontal, KeepVertical)

}  // namespace Ombrel::UI
