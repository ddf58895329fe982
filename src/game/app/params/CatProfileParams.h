#pragma once

#include <memory>
#include <vector>

#include "lib/ui/flow/ViewEnterParams.h"

class CatData;

/// What "GoToCatProfilePopup" takes: the cats that the profile steps through, and the one it shows first.
struct CatProfileParams : ViewEnterParams {
    /// Shown first when above 0 and in the list.
    int SelectedCatID = -1;
    bool SkipIntroAnimation = false;
    /// The owned cats when empty.
    std::vector<std::shared_ptr<const CatData>> CatsToDisplay;
};
