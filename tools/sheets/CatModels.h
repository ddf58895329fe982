#pragma once

#include <string>

#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"

/// The cats that sit for the sheets.
namespace Sheets {

/// Gene ids.
struct Look {
    int pattern = 5, primary = 303, secondary = 406, eyes = 101, body = 201;
    bool kitten = false;
};

struct Pose {
    std::string controller = "Gentle";
    std::string state = "Sit";
    float seconds = 0;
    /// Degrees from facing the camera.
    float turn = -14;
    float scale = 1;
};

CatVisuals VisualsOf(const Look& look);
/// Gives an instance of cats/CatModel its look and its pose, all but the turn.
void Dress(SceneObject& cat, const Look& look, const Pose& pose);

}  // namespace Sheets
