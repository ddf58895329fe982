/*
 * Reports the window's native and render sizes, and lowers the render resolution to a maximum
 * width or height. Changes go through `SetResolution`, which also tells listeners. Safe area and
 * DPI are worked out for the render size, so they change with it.
 */
#include "lib/core/platform/ScreenUtils.h"

#include "device/DeviceProfile.h"
#include "engine/base/Statics.h"
#include "engine/render/Window.h"

namespace Ombrel::Core::ScreenUtils {
namespace {

PixelSize NativeSize() {
    return Window::Current() ? Window::Current()->Size() : PixelSize{};
}

PixelSize RenderSize() {
    return Window::Current() ? Window::Current()->RenderSize() : PixelSize{};
}

/// What `side` becomes when `other` shrinks to `otherWanted`.
int InProportion(int side, int other, int otherWanted) {
    // The fraction is dropped: a 1000 by 1999 window limited to a width of 500 gets 1999 / 1000 *
    // 500 = 999.5, so 999.
    return static_cast<int>(static_cast<float>(side) / static_cast<float>(other) * static_cast<float>(otherWanted));
}

// Needs a window, which callers ensure by their checks. The event comes last, so listeners read
// the new size.
void SetResolution(std::optional<PixelSize> size) {
    Window::Current()->SetRenderSize(size);
    OnScreenResolutionChanged().Raise();
}

}  // namespace

int NativeWidth() {
    return NativeSize().width;
}

int NativeHeight() {
    return NativeSize().height;
}

Rect NativeSafeArea() {
    // Insets are shares of the screen. With a render width of 1000 and 0.1 on both sides, the area
    // starts at 100 and is 800 wide.
    const auto& insets = Device::DeviceProfile::Current().safeArea;
    const Vec2 size(RenderSize().width, RenderSize().height);
    return {size.x * insets.left, size.y * insets.bottom, size.x * (1 - insets.left - insets.right),
            size.y * (1 - insets.top - insets.bottom)};
}

float DPI() {
    // Rendering 500 pixels across a native 1000 halves the density, so 400 becomes 200. Without a
    // window the scale is 1, which avoids dividing by zero.
    const float scale =
        NativeWidth() > 0 ? static_cast<float>(RenderSize().width) / static_cast<float>(NativeWidth()) : 1;
    return Device::DeviceProfile::Current().dpi * scale;
}

void SetMaxWidthScreenResolution(int maxWidth) {
    // The limit only shrinks. Without a window the native width is 0, so this also returns before
    // the window is used.
    if (maxWidth <= 0 || maxWidth >= NativeWidth()) return;
    SetResolution(PixelSize{maxWidth, InProportion(NativeHeight(), NativeWidth(), maxWidth)});
}

void SetMaxHeightScreenResolution(int maxHeight) {
    if (maxHeight <= 0 || maxHeight >= NativeHeight()) return;
    SetResolution(PixelSize{InProportion(NativeWidth(), NativeHeight(), maxHeight), maxHeight});
}

void ResetToNativeResolution() {
    // Without a window both widths are 0, so nothing is called.
    if (RenderSize().width != NativeWidth()) SetResolution(std::nullopt);
}

Event<>& OnScreenResolutionChanged() {
    static Resettable<Event<>> event;
    return *event;
}

}  // namespace Ombrel::Core::ScreenUtils
