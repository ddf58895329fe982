#pragma once

#include <span>
#include <string_view>

/// Photos as the studio packs them, one at each photo spot, from which the server makes the photos of made-up players.
namespace Server::PhotoTemplates {

struct Template {
    std::string_view spot;
    /// The packed photo, data version 5.
    std::string_view photoData;
};

/// None for a spot that has no photo.
const Template* Find(std::string_view spot);
std::span<const Template> All();

}  // namespace Server::PhotoTemplates
