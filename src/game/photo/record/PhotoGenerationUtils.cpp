/*
 * Converts a photo's crop from canvas units to screen pixels. Each formula works on plain numbers,
 * and an overload beside it reads them from the canvas and the current window. Both formulas
 * divide by the canvas size, so neither side may be zero.
 */
#include "game/photo/record/PhotoGenerationUtils.h"

#include "engine/canvas/RectTransform.h"
#include "engine/render/Window.h"
#include "game/model/photos/PackedPhotoData.h"

namespace PhotoGenerationUtils {

namespace {

// Without a window the size is zero, which collapses the crop to an empty rectangle.
Vec2 ScreenSize() {
    const Window* window = Window::Current();
    if (!window) return {0, 0};
    const PixelSize size = window->RenderSize();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

}  // namespace

Rect CalculateMaskRect_1_14(const PackedPhotoData& data, bool CentredPhoto, Vec2 canvasSize, Vec2 screenSize) {
    const Vec4 mask = data.MaskSettings;
    // The side is capped per axis: 600 on a 1000 by 500 canvas gives 0.6 of the screen's width but
    // its full height.
    const float width = std::min(mask.x, canvasSize.x) / canvasSize.x * screenSize.x;
    const float height = std::min(mask.x, canvasSize.y) / canvasSize.y * screenSize.y;
    const float base = CentredPhoto ? screenSize.x / 2 : screenSize.x;
    const float x = base + mask.z / canvasSize.x * screenSize.x - width / 2;
    const float y = screenSize.y / 2 - mask.w / canvasSize.y * screenSize.y - height / 2;
    return {x, y, width, height};
}

Rect CalculateMaskRect_1_14(const PackedPhotoData& data, bool CentredPhoto, const RectTransform& canvas) {
    return CalculateMaskRect_1_14(data, CentredPhoto, canvas.Size(), ScreenSize());
}

Rect CalculateMaskRect_1_15(Vec2 canvasSize, Vec2 apertureSize, float pivotX, Vec2 anchoredPosition, Vec2 screenSize) {
    const float width = std::min(apertureSize.x, canvasSize.x) / canvasSize.x * screenSize.x;
    const float height = std::min(apertureSize.y, canvasSize.y) / canvasSize.y * screenSize.y;
    // The pivot shares out the free width: canvas 1000, aperture 400, pivot 0.5, offset 50 and
    // screen 2000 give (300 + 50) / 1000 * 2000 = 700.
    const float x = ((canvasSize.x - apertureSize.x) * pivotX + anchoredPosition.x) / canvasSize.x * screenSize.x;
    const float y = (canvasSize.y / 2 - apertureSize.y / 2 - anchoredPosition.y) / canvasSize.y * screenSize.y;
    return {x, y, width, height};
}

Rect CalculateMaskRect_1_15(const RectTransform& canvas, const RectTransform& aperture) {
    return CalculateMaskRect_1_15(canvas.Size(), aperture.Size(), aperture.Pivot().x, aperture.AnchoredPosition(),
                                  ScreenSize());
}

}  // namespace PhotoGenerationUtils
