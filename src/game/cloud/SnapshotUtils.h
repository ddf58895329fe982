#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "lib/core/async/AsyncOperation.h"

/// Every saved key of the player's profile as JSON, with the analytics session record, and back. Cloud copies and
/// account snapshots share it.
class SnapshotUtils {
public:
    /// {"UserProfile": each saved key in culture order, "Analytics": {"analytics_session": text or null}}. Keys in
    /// `ignore` and keys of a kind that a snapshot cannot hold (64-bit numbers, doubles) are left out.
    static Json::Object GetLocalDataSnapshot(std::optional<std::span<const std::string_view>> ignore = std::nullopt);

    /// Writes the snapshot's values into the profile as the kinds their JSON gives, without deleting or saving
    /// anything: the caller has emptied what must go and saves once. A value that no kind can hold is logged and
    /// skipped. False when "UserProfile" is not an object: then nothing was touched.
    static bool RestoreProfileValues(const Json::Object& snapshot);
    /// Writes the snapshot's analytics record to the analytics storage and has the session read it again.
    static void RestoreAnalytics(const Json::Object& snapshot);

    /// Empties the profile (its file, the preferences and the key list), restores the snapshot and saves. A snapshot
    /// without "UserProfile" leaves the profile as it is.
    static void LoadSnapshotLocalData(const Json::Object& snapshot);

    /// Has the game server store, under the name, its copy of the signed-in player's account with this device's
    /// snapshot beside it. The answer says whether it was stored.
    static AsyncOperationPtr<bool> CreateSnapshot(const std::string& name);
    /// The signed-in player's back-end id cut to its low 32 bits, as the snapshot calls take it; 0 when signed out.
    static int NarrowedSolvaneID();

    static void ForceSaveGame();
    static void ForceLoadGame();

    /// The order of the "UserProfile" keys: letters before their case, digits before letters, marks before both.
    static bool CultureLess(std::string_view a, std::string_view b);
};
