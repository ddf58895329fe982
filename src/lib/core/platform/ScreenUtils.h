#pragma once

#include "engine/base/Event.h"
#include "engine/base/Maths.h"

/// Lowers the resolution that the game renders at, keeping the screen's shape. "Native" is the window's own size, which
/// is zero while there is no window.
namespace Ombrel::Core::ScreenUtils {

int NativeWidth();
int NativeHeight();
/// In rendered pixels, from the bottom left.
Rect NativeSafeArea();
/// Rendered pixels to the inch.
float DPI();

/// These two never raise the resolution: at or above the native size they do nothing.
void SetMaxWidthScreenResolution(int maxWidth);
void SetMaxHeightScreenResolution(int maxHeight);
void ResetToNativeResolution();

/// After each change made here.
Event<>& OnScreenResolutionChanged();

}  // namespace Ombrel::Core::ScreenUtils
