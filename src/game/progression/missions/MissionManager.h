#pragma once

#include "engine/scene/Component.h"
#include "game/model/SkipTimerModes.h"

/// The player's missions. It is `GameContext`'s `MissionManager`.
// TODO(progression): the missions and objectives that the server sends; skip only one that is among them.
class MissionManager : public Component {
public:
    /// Blocks input until the server has answered.
    void SkipMission(int missionID, SkipTimerModes mode, int watchCount);

private:
    void OnCreate() override;
};
