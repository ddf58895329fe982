#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the player has and has not been shown of their furniture. It is kept in the profile as JSON.
struct PropBadgingData {
    /// None unless the text is a JSON object.
    static std::optional<PropBadgingData> FromJson(std::string_view text);
    std::string ToJson() const;

    /// Furniture spots with something new.
    std::vector<int> SlotNew;
    /// Items that have arrived for the first time, and have not been looked at.
    std::vector<int> PropNew;
    /// Whether some blueprint can be built that is not in `FrameBadgePropIds`.
    bool FrameCount = false;
    /// The buildable blueprints that the player has been shown.
    std::vector<int> FrameBadgePropIds;

    /// These two are only carried along, for the stored form.
    bool FrameNew = false;
    std::vector<int> SeenBuilablePropIDs;
};
