#pragma once

#include <string_view>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Json.h"
#include "game/app/params/DebugLeaderboardParams.h"
#include "game/app/views/VOSKUIPopup.h"

class LeaderboardEntryDisplay;

/// The ranked leaderboard of an event, as the game server gives it, with the player's own entry marked.
class DebugLeaderboardPopup : public VOSKUIPopup {
public:
    using EnterParams = DebugLeaderboardParams;

    /// One entry as the view shows it.
    struct Row {
        std::string Rank, Alias, Score;
        bool IsPlayer = false;
    };

    static void Describe(Type<DebugLeaderboardPopup>& type);

    /// "rank" and "score" read -1 when missing, "user_id" 0, which is then compared with the player's stored id.
    static Row ReadEntry(const Json& entry, int playerID);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    int EventID() const { return m_eventID; }

private:
    Routine RequestLeaderboardData();
    void InitializeLeaderboardEntries();

    std::vector<Handle<LeaderboardEntryDisplay>> m_LeaderboardEntries;
    Handle<SceneObject> m_loadingDarkenator;
    Json::Array m_leaderboardData;
    int m_eventID = -1;
};
