#pragma once

#include <memory>

#include "lib/ui/flow/ViewEnterParams.h"

class CatData;
using CatPtr = std::shared_ptr<const CatData>;

/// What the "GoToEnableNotificationsScreen" trigger takes: the cat to put on stage, or null for none.
struct EnableNotificationsParams : ViewEnterParams {
    explicit EnableNotificationsParams(CatPtr cat) : Cat(std::move(cat)) {}

    CatPtr Cat;
};
