#pragma once

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "GoToKittenGrowUp" trigger takes. The screen takes the kitten off the player's kitten list once the server
/// has confirmed its growing up.
struct KittenGrowUpParams : ViewEnterParams {
    explicit KittenGrowUpParams(int selectedCatID) : SelectedCatID(selectedCatID) {}

    int SelectedCatID;
};
