#pragma once

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace Ombrel::UI::Credits {

/// Who the credits name, from config/Credits, in the order shown.
struct CreditsData : Asset {
    static void Describe(Type<CreditsData>& type);
    /// Null, with an error in the log, when the asset is missing.
    static std::shared_ptr<CreditsData> LoadFromResources();
    /// Each name followed by a line break.
    static std::string BlockFormat(const std::vector<std::string>& names);

    std::vector<std::string> CoreTeam;
    /// The house cats, unless the asset names others.
    std::vector<std::string> Management = {"Miso",  "Biscuit", "Pepper",     "Juniper",
                                           "Mochi", "Tofu",    "Clementine", "Noodle"};
    std::vector<std::string> SupportAndPublishing;
    std::vector<std::string> SpecialThanks;
};

}  // namespace Ombrel::UI::Credits
