#pragma once

#include "engine/base/Maths.h"

class PackedPhotoData;
class RectTransform;

/// Where in a rendered frame a photo's crop lies, in pixels from the bottom left. Every sum is in single precision, as
/// stored photos were cropped by it.
namespace PhotoGenerationUtils {

/// For records older than version 5, from their own mask: its x is the side of a square of canvas units, its z the
/// crop centre's offset from the right edge (from the middle when centred) and its w the offset below the middle.
Rect CalculateMaskRect_1_14(const PackedPhotoData& data, bool CentredPhoto, Vec2 canvasSize, Vec2 screenSize);
Rect CalculateMaskRect_1_14(const PackedPhotoData& data, bool CentredPhoto, const RectTransform& canvas);
/// From version 5 on, from the renderer's own aperture on its canvas; the record's mask is not read.
Rect CalculateMaskRect_1_15(Vec2 canvasSize, Vec2 apertureSize, float pivotX, Vec2 anchoredPosition, Vec2 screenSize);
Rect CalculateMaskRect_1_15(const RectTransform& canvas, const RectTransform& aperture);

}  // namespace PhotoGenerationUtils
