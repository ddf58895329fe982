#pragma once

#include "engine/render/Image.h"
#include "lib/core/Singleton.h"

namespace Ombrel::Core {

/// Captures what the player sees.
class Screenshot : public Singleton<Screenshot> {
public:
    using Callback = std::function<void(Image)>;

    /// Calls back at the end of the frame with an area, given in shares of the screen from its bottom left. A ratio
    /// (width over height) above 0 trims the area to that shape, about its centre.
    void GetScreenShot(Rect screenshotAreaZeroToOne, float constrainAspectRatio, Callback callback);

private:
    Routine DoScreenShot(Rect area, float ratio, Callback callback);
};

}  // namespace Ombrel::Core
