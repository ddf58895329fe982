#pragma once

#include <optional>
#include <string>

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "GoToPopulationPopup" trigger takes: where it was opened from, "Frame", "CatProfile" with a cat's id or
/// "BreedCollectFull", for analytics.
struct PopulationPopupParams : ViewEnterParams {
    std::string LaunchContext;
    std::optional<int> LaunchContextData;
};
