#pragma once

#include <string_view>

#include "lib/ui/flow/ViewEnterParams.h"

/// What the "GoToDebugLeaderboard" trigger takes: the event whose ranking a QA run looks at.
struct DebugLeaderboardParams : ViewEnterParams {
    static constexpr std::string_view Trigger = "GoToDebugLeaderboard";

    explicit DebugLeaderboardParams(int eventID) : EventID(eventID) {}

    int EventID;
};
