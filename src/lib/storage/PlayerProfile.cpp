#include "lib/storage/PlayerProfile.h"

#include <ranges>
#include <variant>

#include "engine/base/Console.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"
#include "engine/base/Statics.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PreferencesMigration.h"

using namespace Ombrel::Core::KVS;

namespace {

struct State {
    bool enabled = true;
    std::optional<PlayerProfile::AllKeys> cachedAllKeys;
};

Resettable<State> s_state;

KVSDictionary& Values() {
    return DefaultSave::Instance()->Chunk(PlayerProfile::PLAYER_PROFILE_CHUNK);
}

void StoreKeyList() {
    Values().SetString(PlayerProfile::ALL_KEYS_KEY, s_state->cachedAllKeys->ToJson());
}

PlayerProfile::AllKeys& KeyList() {
    auto& list = s_state->cachedAllKeys;
    if (list) return *list;

    if (const auto text = Values().GetString(PlayerProfile::ALL_KEYS_KEY); !text.empty()) {
        list = PlayerProfile::AllKeys::FromJson(text);
        if (list) return *list;
        Console::Error("Loaded bad PlayerPrefKeyList. Remaking");
    }
    list.emplace();
    StoreKeyList();
    return *list;
}

void RecordKey(std::string_view key, std::string_view valueType) {
    auto& keys = KeyList().keys;
    if (std::ranges::find(keys, key, &PlayerProfile::PlayerPrefData::Key) != keys.end()) return;
    keys.push_back({std::string(key), std::string(valueType)});
    StoreKeyList();
}

void Set(std::string_view key, Data::KVSValue value, std::string_view valueType) {
    if (!s_state->enabled) return;
    Values().SetValue(key, std::move(value));
    RecordKey(key, valueType);
}

}  // namespace

std::optional<PlayerProfile::AllKeys> PlayerProfile::AllKeys::FromJson(std::string_view text) {
    const auto json = Json::Parse(text);
    if (!json["keys"].IsArray()) return std::nullopt;
    AllKeys list;
    for (const auto& entry : json["keys"].AsArray()) {
        list.keys.push_back({entry["Key"].StringOr(), entry["ValueType"].StringOr()});
    }
    return list;
}

std::string PlayerProfile::AllKeys::ToJson() const {
    Json json = Json::Object{{"keys", Json::Array()}};
    for (const auto& entry : keys)
        json["keys"].Append(Json::Object{{"Key", entry.Key}, {"ValueType", entry.ValueType}});
    return json.Dump();
}

int PlayerProfile::GetInt(Key key, int defaultValue) {
    return Values().GetInt(key, defaultValue);
}

int64_t PlayerProfile::GetLong(Key key, int64_t defaultValue) {
    return Values().GetLong(key, defaultValue);
}

float PlayerProfile::GetFloat(Key key, float defaultValue) {
    return Values().GetFloat(key, defaultValue);
}

bool PlayerProfile::GetBool(Key key, bool defaultValue) {
    return Values().GetBool(key, defaultValue);
}

std::string PlayerProfile::GetString(Key key, std::string_view defaultValue) {
    return Values().GetString(key, defaultValue);
}

std::vector<std::string> PlayerProfile::GetList(Key key, std::vector<std::string> defaultValue) {
    const auto list = Values().GetList(key);
    if (!list) return defaultValue;
    std::vector<std::string> texts;
    for (int i = 0; i < list->Count(); ++i) texts.push_back(list->GetString(i));
    return texts;
}

DateTime PlayerProfile::GetDateTime(Key key, DateTime defaultValue) {
    const auto* value = Values().Find(key);
    if (!value || std::holds_alternative<DateTime>(*value)) return Values().GetDateTime(key, defaultValue);

    // The text was made from a stored date-time, and those are all UTC.
    const auto parsed = DateTime::Parse(GetString(key), DateTimeKind::Utc);
    DeleteKey(key);
    SetDateTime(key, parsed);
    return parsed;
}

bool PlayerProfile::HasKey(Key key) {
    return Values().ContainsKey(key);
}

bool PlayerProfile::HoldsFloat(Key key) {
    const auto* value = Values().Find(key);
    return value && std::holds_alternative<float>(*value);
}

const PlayerProfile::AllKeys& PlayerProfile::GetAllSavedKeys() {
    return KeyList();
}

void PlayerProfile::SetInt(Key key, int value) {
    Set(key, value, ValueTypes::Int);
}

void PlayerProfile::SetLong(Key key, int64_t value) {
    Set(key, value, ValueTypes::Long);
}

void PlayerProfile::SetFloat(Key key, float value) {
    Set(key, value, ValueTypes::Float);
}

void PlayerProfile::SetBool(Key key, bool value) {
    Set(key, value, ValueTypes::Bool);
}

void PlayerProfile::SetString(Key key, std::string_view value) {
    Set(key, Data::KVSText(value), ValueTypes::String);
}

void PlayerProfile::SetList(Key key, const std::vector<std::string>& value) {
    if (!IsEnabled()) return;
    const auto list = Values().SetList(key, std::make_shared<KVSList>());
    for (const auto& text : value) list->AddString(text);
    RecordKey(key, ValueTypes::List);
}

void PlayerProfile::SetDateTime(Key key, DateTime value) {
    Set(key, value, ValueTypes::DateTime);
}

void PlayerProfile::DeleteKey(Key key) {
    if (!IsEnabled()) return;
    Values().RemoveKey(key);
    // A list from elsewhere may name a key twice; the last entry goes, as a set after the first would have added it.
    auto& keys = KeyList().keys;
    const auto fromLast = keys | std::views::reverse;
    if (const auto entry = std::ranges::find(fromLast, key, &PlayerPrefData::Key); entry != fromLast.end()) {
        keys.erase(std::next(entry).base());
        StoreKeyList();
    }
}

void PlayerProfile::DeleteAll() {
    if (!IsEnabled()) return;
    DefaultSave::Instance()->DeleteFile();
    Preferences::DeleteAll();
    Preferences::Save();
    s_state->cachedAllKeys.emplace();
    StoreKeyList();
}

void PlayerProfile::ForgetRecordedKeys() {
    if (!IsEnabled()) return;
    s_state->cachedAllKeys.emplace();
    StoreKeyList();
}

void PlayerProfile::Save() {
    if (IsEnabled()) DefaultSave::Instance()->SaveIfModified();
}

void PlayerProfile::Migrate() {
    if (HasKey(MIGRATION_FLAG) || !IsEnabled()) return;
    const auto migrated = PreferencesMigration::CopyIntoProfile();
    SetBool(MIGRATION_FLAG, true);
    Save();

    // The preferences are the only copy on disk until that save has succeeded.
    if (DefaultSave::Instance()->HasUnsavedModifications()) return;
    for (const auto& key : migrated) Preferences::DeleteKey(key);
    Preferences::Save();
}

bool PlayerProfile::IsEnabled() {
    return s_state->enabled;
}

void PlayerProfile::SetEnabled(bool enabled) {
    s_state->enabled = enabled;
}
