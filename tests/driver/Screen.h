#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

/// What a player would see and could touch right now.
namespace Drive::Screen {

/// The current screen, then the popups over it, then the loading screen if it covers them.
std::vector<std::string> Views();
/// Whether the top view is settled and touches are let through.
bool TakesInput();

std::vector<std::string> Texts();
/// How many lines each visible text that contains `text` is drawn in.
std::vector<int> LinesOf(const std::string& text);
/// Whether each visible text that contains `text` is drawn at `units` of its canvas or larger, to within the pixel that
/// the size is rounded to; none such texts: false.
bool DrawnAtLeast(const std::string& text, int units);
/// Each visible text that contains `text`, with the size in units of its canvas that it is drawn at, counting the scale
/// of the text and of its parents.
std::vector<std::pair<std::string, float>> SizesOf(const std::string& text);
/// The controls that a tap at their centre would reach.
std::vector<Handle<SceneObject>> Tappable();

/// Where to touch a target: the end of an object's path, a `"visible text"`, or `x,y` in pixels from the bottom left.
/// None if there is no such thing, or if the touch would not reach it.
std::optional<Vec2> PointOf(const std::string& target);
Vec2 CentreOf(SceneObject& object);

/// Where the shown objects whose paths end so stand, in the screen's pixels.
std::vector<Rect> ShownRects(const std::string& target);
/// The same for a target as a touch names it: the end of a path, or a `"visible text"` (its box) in full.
std::vector<Rect> RectsOf(const std::string& target);
/// Those of its shown instances that a list's edge, a mask or the screen's edge cuts.
std::vector<Rect> CutRectsOf(const std::string& target);

/// Missing translations, placeholders that no parameter has filled, text that spills from its box, and controls off
/// the screen.
std::vector<std::string> Flaws();

}  // namespace Drive::Screen
