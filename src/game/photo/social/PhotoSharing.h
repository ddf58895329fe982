#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"

class Texture;

namespace PhotoSharing {

/// Hands a photo to the share sheet with a text (the game's own when empty) and the game's page, and tells the server
/// of a share that was offered, for the missions that count them. False when nothing could be offered.
Task<bool> ShareAndReport(std::shared_ptr<Texture> image, std::string text = {});

}  // namespace PhotoSharing
