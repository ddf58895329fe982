#include "lib/storage/PreferencesMigration.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "lib/core/logging/LogID.h"
#include "lib/storage/PlayerProfile.h"

namespace PreferencesMigration {
namespace {

using Types = PlayerProfile::ValueTypes;

constexpr LogCategory DATA{"Data"};

/// The old list, then whatever the profile has recorded besides.
std::vector<PlayerProfile::PlayerPrefData> KeysToMigrate() {
    const auto text = Preferences::GetString(PlayerProfile::ALL_KEYS_KEY);
    const auto oldList = PlayerProfile::AllKeys::FromJson(text);
    if (!oldList && !text.empty()) Console::Error("Loaded bad PlayerPrefKeyList. Remaking");

    auto keys = oldList.value_or(PlayerProfile::AllKeys()).keys;
    for (const auto& entry : PlayerProfile::GetAllSavedKeys().keys) {
        if (std::ranges::count(keys, entry.Key, &PlayerProfile::PlayerPrefData::Key) == 0) keys.push_back(entry);
    }
    return keys;
}

bool CopyList(const std::string& key) {
    const auto list = Json::Parse(Preferences::GetString(key));
    if (!list.IsArray()) return false;
    std::vector<std::string> texts;
    for (const auto& element : list.AsArray()) texts.push_back(element.ToString());
    PlayerProfile::SetList(key, texts);
    return true;
}

bool Copy(const std::string& key, const std::string& type) {
    if (type == Types::List) return CopyList(key);
    if (type == Types::Int) {
        PlayerProfile::SetInt(key, Preferences::GetInt(key));
    } else if (type == Types::String) {
        PlayerProfile::SetString(key, Preferences::GetString(key));
    } else if (type == Types::Long) {
        PlayerProfile::SetLong(key, Strings::ParseLong(Preferences::GetString(key)).value_or(0));
    } else if (type == Types::Float) {
        PlayerProfile::SetFloat(key, Preferences::GetFloat(key));
    } else if (type == Types::Bool) {
        PlayerProfile::SetBool(key, Preferences::GetInt(key) == 1);
    } else {
        Log::Warning(DATA, "Unrecognised ValueType: '{0}'", type);
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> CopyIntoProfile() {
    Log::Info(Ombrel::Core::LogID::CORE, "Migrating PlayerProfile from Preferences to DefaultSave");
    std::vector<std::string> copied;
    for (const auto& [key, type] : KeysToMigrate()) {
        if (Preferences::HasKey(key) && Copy(key, type)) copied.push_back(key);
    }
    return copied;
}

}  // namespace PreferencesMigration
