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

/// While covers hold the world still, the window keeps its picture and a frame redraws only where the overlay may have
/// changed. This is raised before each such frame's drawing; its drawers then tell where, in the window's pixels, what
/// they will draw differs from what they drew in the last frame that was drawn: with `Damage`, or `DamageEverywhere`.
Event<>& OnPrepareOverlay();
void Damage(const Rect& area);
void DamageEverywhere();
/// The next frame that is drawn draws the whole window.
void RedrawWholeWindow();

}  // namespace Rendering
