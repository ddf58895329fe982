#pragma once

#include <map>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/model/SkipTimerModes.h"

/// The player's breeding stalls, as the game server reports them. It is `GameContext`'s `BreedingManager`.
// TODO(breeding): the stall records, and starting, rerolling and collecting a breed.
class BreedingManager : public Component {
public:
    /// Whether the cat is a parent of a breed in progress.
    bool IsBreeding(int catID) const;
    /// Blocks input until the server has answered.
    void SkipBreedingTimer(int stallID, SkipTimerModes mode, int watchIndex);
    void ClearBreedingStalls() { m_parentsByStall.clear(); }

private:
    struct Parents {
        int motherID, fatherID;
    };

    void OnCreate() override;
    void OnStallReceived(const Json::Object& stall);
    void OnStallsReceived(const Json::Array& stalls);

    std::map<int, Parents> m_parentsByStall;
};
