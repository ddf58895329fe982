#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Image.h"

/// The pictures in docs/, drawn by the game's own renderer. Each is made in a fresh engine with a virtual clock.
namespace Sheets {

/// Registers a picture: `const Sheets::Sheet sheet("cat-poses", DrawPoses);` at namespace scope.
struct Sheet {
    Sheet(std::string name, std::function<Image()> draw);
};

const std::map<std::string, std::function<Image()>>& All();

/// Lays out pictures of one size in rows, from the top left, over the page's colour.
Image Grid(const std::vector<Image>& cells, int columns);

/// Runs frames without drawing to the window.
void RunSeconds(float seconds);
/// Throws when the condition still does not hold after ten virtual seconds.
void RunUntil(const std::function<bool()>& condition);

}  // namespace Sheets
