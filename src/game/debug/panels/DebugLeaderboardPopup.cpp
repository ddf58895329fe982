/*
 * Shows the leaderboard of one event in a popup. Entering the view takes the event ID from the
 * parameters and starts a request; the JSON entries that come back are kept, turned into text rows
 * by ReadEntry and shown in a pool of entry views. A darkening overlay covers the wait.
 */
#include "game/debug/panels/DebugLeaderboardPopup.h"

#include "engine/assets/Type.h"
#include "game/events/photo/PhotoEventPopups.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/EventServices.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(DebugLeaderboardPopup)

void DebugLeaderboardPopup::Describe(Type<DebugLeaderboardPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("leaderboardEntries", &DebugLeaderboardPopup::m_LeaderboardEntries)
        .Required("loadingDarkenator", &DebugLeaderboardPopup::m_loadingDarkenator);
}

DebugLeaderboardPopup::Row DebugLeaderboardPopup::ReadEntry(const Json& entry, int playerID) {
    // Takes a number as well as digits in a string, so 12 and "12" both give 12. Text that
    // std::stoi cannot read or that exceeds an int throws, and the fallback is used, as it is for
    // other types.
    const auto integer = [&](std::string_view key, int fallback) {
        const Json& value = entry[key];
        if (value.IsNumber()) return value.AsInt();
        if (value.IsString()) {
            try {
                return std::stoi(value.AsString());
            } catch (const std::exception&) {
                return fallback;
            }
        }
        return fallback;
    };
    return {.Rank = std::to_string(integer("rank", -1)),
            .Alias = entry["alias"].StringOr(),
            .Score = std::to_string(integer("score", -1)),
            .IsPlayer = integer("user_id", 0) == playerID};
}

void DebugLeaderboardPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    // Without parameters of the expected type the request goes out with -1 as the event.
    m_eventID = params ? params->EventID : -1;
    m_leaderboardData.clear();
    StartRoutine(RequestLeaderboardData());
}

Routine DebugLeaderboardPopup::RequestLeaderboardData() {
    m_loadingDarkenator->SetActive(true);
    const auto results =
        co_await VOSK::Online::GetService<VOSK::Online::VOSKLeaderboardService>()->GetLeaderboardEntries(m_eventID);
    if (results.Entries) {
        m_leaderboardData = *results.Entries;
        InitializeLeaderboardEntries();
    }
    // Reached with or without entries, so a reply that brings none still lifts the overlay.
    m_loadingDarkenator->SetActive(false);
}

void DebugLeaderboardPopup::InitializeLeaderboardEntries() {
    const int playerID = PlayerProfile::GetInt("SolvaneID", 0);
    for (std::size_t i = 0; i < m_leaderboardData.size(); ++i) {
        const Row row = ReadEntry(m_leaderboardData[i], playerID);
        // Another view is copied from the first when the entries outnumber the views, so the list
        // needs at least one to begin with.
        if (i == m_LeaderboardEntries.size())
            m_LeaderboardEntries.push_back(
                Instantiate(m_LeaderboardEntries.front(), m_LeaderboardEntries.front()->Object().Parent()));
        m_LeaderboardEntries[i]->Object().SetActive(true);
        m_LeaderboardEntries[i]->Show(row.Rank, row.Alias, row.Score, row.IsPlayer, false);
    }
}
