#pragma once

#include <string>

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "GoToPopulationPopup" trigger takes: where it was opened from, for analytics.
// TODO(progression): the popup.
struct PopulationPopupParams : ViewEnterParams {
    std::string LaunchContext;
    std::string LaunchContextData;
};
