#pragma once

/// The missions, as the HUD's missions button and the reward popup need them. The missions' manager implements it,
/// and is found in `GameContext::MissionManager`.
class IMissions {
public:
    virtual ~IMissions() = default;

    /// Refreshes from the server when a reset has passed.
    virtual void CheckMissions() = 0;
    /// Forgets the mission experience that stood in for a reward's, once the reward has been paid.
    virtual void ResetMissionXP() = 0;
};
