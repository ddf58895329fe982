#pragma once

#include <optional>

/// The props that the photo being framed holds, as the home's prop spots need them while the studio is open. The
/// studio implements it, and is found in `GameContext::PhotoCustomiseScreen`.
class IStudioProps {
public:
    virtual ~IStudioProps() = default;

    /// Whether the item stands in the photo; none while no photo is being framed.
    virtual std::optional<bool> IsPropInPhoto(int itemID) const = 0;
};
