#pragma once

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "GoToKittenGrowUp" trigger takes.
// TODO(breeding): its screen, which calls `VOSKUser::ForgetKitten`.
struct KittenGrowUpParams : ViewEnterParams {
    explicit KittenGrowUpParams(int selectedCatID) : SelectedCatID(selectedCatID) {}

    int SelectedCatID;
};
