#pragma once

#include "engine/base/Enum.h"
#include "lib/ui/flow/ViewEnterParams.h"

enum class StoreTabs { None = -1, IVI = 2, Gacha = 3, Furniture = 4, Cats = 5 };
VELMORA_ENUM(StoreTabs, None, IVI, Gacha, Furniture, Cats)

/// What the "GoToStore" trigger takes: the store opens, and a frame later jumps to the tab.
struct StoreViewEnterParams : ViewEnterParams {
    explicit StoreViewEnterParams(StoreTabs targetTab) : TargetTab(targetTab) {}

    StoreTabs TargetTab;
};
