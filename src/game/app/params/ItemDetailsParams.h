#pragma once

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "ItemDetails" trigger takes.
struct ItemDetailsParams : ViewEnterParams {
    explicit ItemDetailsParams(int itemID) : ItemID(itemID) {}

    int ItemID;
};
