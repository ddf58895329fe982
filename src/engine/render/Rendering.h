#pragma once

#include "engine/base/Event.h"
#include "engine/render/Pixels.h"

/// The frame's drawing: the cameras that have a target, then those that draw to the window, each from the lowest depth
/// up, then the overlay. Whoever runs the frame presents the window afterwards.
namespace Rendering {

/// The window's render resolution; 1280 x 720 without a window.
PixelSize ScreenSize();

/// Raised after the last camera of a frame that is drawn, with the window as the target.
Event<>& OnOverlay();

}  // namespace Rendering
