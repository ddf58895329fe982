/*
 * Turns the saved profile and the analytics session into one JSON object and writes such an object
 * back. Reading walks the profile's key list and picks a getter by each entry's recorded type
 * name; restoring has only the JSON value to go by, so the kind is worked out again from its form.
 * LoadSnapshotLocalData empties the profile, restores and saves in that order, then hands the
 * analytics record over. The profile and the analytics storage are shared state, so these calls
 * act on the running game.
 */
#include "game/cloud/SnapshotUtils.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/AdminServices.h"
#include "game/hud/badges/BadgingManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/backend/core/identity/User.h"
#include "lib/core/logging/Log.h"
#include "lib/storage/PlayerProfile.h"

namespace {

constexpr LogCategory SERVER_API{"ServerAPI"};
constexpr LogCategory DATA{"Data"};
constexpr LogCategory CORE{"Core"};

using Types = PlayerProfile::ValueTypes;
using Ombrel::Analytics::Analytics;

// Orders the map of values. CultureLess treats two keys as equal only when they are identical, so
// keys that differ just in case both keep their place.
struct CultureOrder {
    bool operator()(const std::string& a, const std::string& b) const { return SnapshotUtils::CultureLess(a, b); }
};

/// Marks, then digits, then letters; within letters the case is only a tie-break.
int ClassOf(unsigned char c) {
    if (std::isdigit(c)) return 1;
    // Bytes from 0x80 up, as in UTF-8 text beyond ASCII, count as letters.
    if (std::isalpha(c) || c >= 0x80) return 2;
    return 0;
}

// Reads an entry with the getter that its recorded type calls for. An unknown type is logged and
// gives no value, and the caller then leaves the key out.
std::optional<Json> ReadValue(const PlayerProfile::PlayerPrefData& entry) {
    const std::string_view key = entry.Key;
    const std::string_view type = entry.ValueType;
    if (type == Types::Float) return Json(PlayerProfile::GetFloat(key));
    if (type == Types::Int) return Json(PlayerProfile::GetInt(key));
    if (type == Types::String) return Json(PlayerProfile::GetString(key));
    if (type == Types::Bool) return Json(PlayerProfile::GetBool(key));
    if (type == Types::List) return Json(PlayerProfile::GetList(key));
    // The date is written as text, so Restore takes it back through SetString.
    if (type == Types::DateTime) return Json(PlayerProfile::GetDateTime(key, DateTime::MinValue()).ToString());
    Log::Error(SERVER_API, "unexpected type found, typestring {0}: type {1}: key {2}", type, "null", key);
    return std::nullopt;
}

Json AnalyticsRecord() {
    if (!Analytics::Exists() || !Analytics::Instance()->Storage()) return nullptr;
    auto& session = Analytics::Instance()->Session();
    // A session that is paused already was stored as it paused. Pausing it again would move its stop to now, so that
    // the break before a return, when the copy is made, would count as play and never end the session.
    const bool running = !session.IsPaused();
    // Pausing stores the running session, so the record read next is up to date. It must come
    // before the read, and Resume after it.
    if (running) session.Pause();
    const auto record = Analytics::Instance()->Storage()->GetString(Ombrel::Analytics::AnalyticsSession::STORAGE_KEY);
    if (running) session.Resume();
    return record ? Json(*record) : Json(nullptr);
}

/// The kind a value takes back into the profile, or none when no kind holds it.
bool Restore(const std::string& key, const Json& value) {
    // A value that cannot be converted ends here with a log entry and false, so one bad key does
    // not stop the rest of the restore.
    try {
        if (value.IsInteger() && PlayerProfile::HoldsFloat(key)) {
            // A float with no fraction is written as a whole number: the key it came from keeps it as a float.
            PlayerProfile::SetFloat(key, static_cast<float>(value.AsLong()));
        } else if (value.IsInteger()) {
            PlayerProfile::SetInt(key, static_cast<int>(value.AsLong()));
        } else if (value.IsString()) {
            PlayerProfile::SetString(key, value.AsString());
        } else if (value.IsBool()) {
            PlayerProfile::SetBool(key, value.AsBool());
        } else if (value.IsReal()) {
            // A float written with a fraction comes back as a double: the profile keeps it as a float again.
            PlayerProfile::SetFloat(key, value.AsFloat());
        } else if (value.IsArray()) {
            // The profile's list holds strings, so other elements are kept as their JSON text: the
            // number 5 becomes "5".
            std::vector<std::string> list;
            for (const auto& element : value.AsArray())
                list.push_back(element.IsString() ? element.AsString() : element.Dump());
            PlayerProfile::SetList(key, list);
        } else {
            Log::Error(CORE, "Could not parse type {0} for key {1}", value.IsObject() ? "object" : "null", key);
            return false;
        }
    } catch (const std::exception& error) {
        Log::Error(CORE, "Failed to cast key {0} to {1} ({2})", key, value.IsString() ? "string" : "number",
                   value.Dump());
        return false;
    }
    return true;
}

}  // namespace

// Compares class and lower-cased character pair by pair, so "_x" comes before "1x" and "1x" before
// "ax". Digits are compared singly, not as numbers: "item10" comes before "item2". Only when the
// folded texts match does case decide, which puts "a" before "A".
bool SnapshotUtils::CultureLess(std::string_view a, std::string_view b) {
    const auto folded = [](unsigned char c) { return std::pair(ClassOf(c), std::tolower(c)); };
    const auto primary = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                      [&](char x, char y) { return folded(x) < folded(y); });
    if (primary) return true;
    // The second comparison tells "greater" from "equal but for case". Past it both texts have the
    // same length, so the loop below can index b with a's positions.
    const bool reversed = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                       [&](char x, char y) { return folded(x) < folded(y); });
    if (reversed) return false;
    // Equal but for case: lower case first.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        return std::islower(static_cast<unsigned char>(a[i])) != 0;
    }
    // Identical texts must give false, as std::map needs a strict order.
    return false;
}

Json::Object SnapshotUtils::GetLocalDataSnapshot(std::optional<std::span<const std::string_view>> ignore) {
    std::map<std::string, Json, CultureOrder> values;
    const auto keys = PlayerProfile::GetAllSavedKeys().keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& entry = keys[i];
        if (entry.Key.empty()) {
            Log::Error(LogID::CLOUD_SAVE, "element {0} is null for some reason", i);
            continue;
        }
        if (entry.Key == PlayerProfile::ALL_KEYS_KEY) continue;
        if (ignore && std::ranges::find(*ignore, std::string_view(entry.Key)) != ignore->end()) continue;
        // The key list can name a key that holds no value; reading it would put a default into the
        // snapshot as if it had been saved.
        if (!PlayerProfile::HasKey(entry.Key)) continue;
        if (entry.ValueType == Types::List) {
            Log::Warning(SERVER_API, "key {0} was parsed as a List<string>", entry.Key);
        }
        if (auto value = ReadValue(entry)) values.emplace(entry.Key, std::move(*value));
    }
    Json::Object profile;
    profile.Reserve(values.size());
    // Copied in map order, which gives the object its culture order.
    for (auto& [key, value] : values) profile.Set(key, std::move(value));
    return Json::Object{{"UserProfile", std::move(profile)},
                        {"Analytics", Json::Object{{"analytics_session", AnalyticsRecord()}}}};
}

bool SnapshotUtils::RestoreProfileValues(const Json::Object& snapshot) {
    const Json& profile = snapshot["UserProfile"];
    if (!profile.IsObject()) return false;
    for (const auto& [key, value] : profile.AsObject()) {
        if (key.empty()) {
            Log::Error(DATA, "User Profile Pair.Key is null");
            continue;
        }
        if (value.IsNull()) {
            Log::Error(DATA, "User Profile Value for Key {0} is null", key);
            continue;
        }
        // The result is not used: Restore has logged the failure, and the remaining keys still
        // follow. True from this method therefore means that "UserProfile" was an object, not that
        // every value was taken.
        Restore(key, value);
    }
    return true;
}

void SnapshotUtils::RestoreAnalytics(const Json::Object& snapshot) {
    const Json& analytics = snapshot["Analytics"];
    if (!analytics.IsObject() || !Analytics::Exists() || !Analytics::Instance()->Storage()) return;
    if (const Json& record = analytics["analytics_session"]; record.IsString()) {
        Analytics::Instance()->Storage()->SetString(Ombrel::Analytics::AnalyticsSession::STORAGE_KEY,
                                                    record.AsString());
    }
    // Runs after the record is written, so the session picks up the new text. Without a text
    // record the storage stays as it was and the session reads that again.
    Analytics::Instance()->Session().RetrieveSessionStorage();
}

void SnapshotUtils::LoadSnapshotLocalData(const Json::Object& snapshot) {
    if (snapshot["UserProfile"].IsObject()) {
        // Deleting only after the check above keeps the present profile when the snapshot has
        // none. Keys missing from the snapshot are gone afterwards, since the restore itself
        // deletes nothing.
        PlayerProfile::DeleteAll();
        RestoreProfileValues(snapshot);
        PlayerProfile::Save();
    }
    RestoreAnalytics(snapshot);
}

AsyncOperationPtr<bool> SnapshotUtils::CreateSnapshot(const std::string& name) {
    return VOSK::Online::GetService<VOSK::Online::VOSKDebugSnapshotService>()->SaveSnapshot(
        name, std::nullopt, NarrowedSolvaneID(), Json(GetLocalDataSnapshot()).Dump());
}

// Goes through unsigned so that the low 32 bits are kept as they are: 4294967301 becomes 5, and
// 2147483648 becomes -2147483648. Different long ids can therefore give the same result.
int SnapshotUtils::NarrowedSolvaneID() {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    const std::int64_t id = online && online->SolvaneUser() ? online->SolvaneUser()->SolvaneID : 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id));
}

void SnapshotUtils::ForceSaveGame() {
    // Saves the badges alone, and does nothing while there is no badging manager.
    if (const auto& badges = GameContext::Instance()->BadgingManager) badges->Save();
}

void SnapshotUtils::ForceLoadGame() {
    if (const auto& badges = GameContext::Instance()->BadgingManager) badges->Load();
}
