/*
 * Captures the window at the end of a frame and hands the caller a cropped RGB image.
 * `GetScreenShot` starts a routine that turns the area's shares into pixels, trims them through
 * `Constrain`, crops the picture and calls back.
 */
#include "lib/core/platform/Screenshot.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/render/Window.h"

namespace Ombrel::Core {
namespace {

// Cuts one side and enlarges neither: 1920 by 1080 becomes 1080 by 1080 at ratio 1, and 1920 by
// 960 at ratio 2. A ratio of 0 or less leaves the size alone.
Vec2 Constrain(Vec2 size, float ratio) {
    const float current = size.x / size.y;
    if (ratio <= 0 || ratio == current) return size;
    if (ratio > current) {
        Console::Info(
            Format("Constrain ratio from {0} to {1} : height {2} to {3}", current, ratio, size.y, size.x / ratio));
        return {size.x, size.x / ratio};
    }
    Console::Info(Format("Constrain ratio from {0} to {1} : width {2} to {3}", current, ratio, size.x, size.y * ratio));
    return {size.y * ratio, size.y};
}

}  // namespace

VELMORA_TYPE(Screenshot)

void Screenshot::GetScreenShot(Rect screenshotAreaZeroToOne, float constrainAspectRatio, Callback callback) {
    StartRoutine(DoScreenShot(screenshotAreaZeroToOne, constrainAspectRatio, std::move(callback)));
}

Routine Screenshot::DoScreenShot(Rect area, float ratio, Callback callback) {
    co_await WaitEndOfFrame();
    if (!Window::Current()) throw std::logic_error("There is no window to capture");
    const auto screen = Window::Current()->Capture();

    const Vec2 pixels(screen.Width(), screen.Height());
    const Vec2 wanted = Vec2(area.width, area.height) * pixels;
    const Vec2 size = Constrain(wanted, ratio);
    // Half of what was trimmed goes to each side: cutting a 1920 wide area to 1080 moves the left
    // edge by 420.
    const Vec2 corner = Vec2(area.x, area.y) * pixels + (wanted - size) / 2.0f;
    Console::Info(Format("DoScreenShot captures pixels... x: {0} to {1}, y: {2} to {3}\n -> Texture size is {4} by {5}",
                         corner.x, corner.x + size.x, corner.y, corner.y + size.y, size.x, size.y));

    const IVec2 from(corner), extent(size);
    if (callback) callback(screen.Cropped({from.x, from.y, extent.x, extent.y}).Converted(PixelFormat::Rgb8));
}

}  // namespace Ombrel::Core
