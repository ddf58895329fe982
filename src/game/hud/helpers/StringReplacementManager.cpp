/*
 * Keeps the player's values for a fixed set of placeholder keys and puts them into texts. OnCreate
 * sets up the key list and loads the stored values from PlayerProfile; registering a value updates
 * the map and the profile together. Readers go through Find, which also has a fallback for the
 * picked kitten's name. The values reach a text either as replacements on a LocaliseTextBase or
 * directly through ProcessString.
 */
#include "game/hud/helpers/StringReplacementManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(StringReplacementManager)

void StringReplacementManager::Describe(Type<StringReplacementManager>& /*type*/) {}

Handle<StringReplacementManager> StringReplacementManager::Get() {
    return GameContext::Instance()->StringReplacementManager;
}

void StringReplacementManager::OnCreate() {
    GameContext::Instance()->StringReplacementManager = this;
    // The flag is IsStringKey: true means that the stored value is itself a localisation key to be
    // translated, false that it is used as it stands. Store rejects a key that is missing from
    // this list.
    m_keys = {{std::string(NUF_FURNITURE_TAG_01_KEY), true},
              {std::string(NUF_FURNITURE_TAG_02_KEY), true},
              {std::string(NUF_FIRST_CAT_NAME_KEY), false},
              {std::string(NUF_CAT_TAG_01_KEY), true},
              {std::string(NEW_KITTEN_NAME), false},
              {std::string(SKILL_TAG), false},
              {std::string(SKILL_CAT), false},
              {std::string(NUF_TRENDS_TAG_1), true},
              {std::string(NUF_TRENDS_TAG_2), true},
              {std::string(NUF_TRENDS_TAG_3), true},
              {std::string(NUF_PICKED_KITTEN_NAME), false},
              {std::string(NUF_TRENDS_WORSE_SCORE), false},
              {std::string(HERO_CAT_NAME), false},
              {std::string(HERO_CAT_PERSONALITY), true},
              {std::string(HERO_CAT_PRIMARY_COLOUR), true},
              {std::string(HERO_CAT_BODY_TYPE), true},
              {std::string(USERNAME), false},
              {std::string(PHOTO_GRADE), false}};
    m_replacements.clear();
    for (const auto& key : m_keys) {
        const std::string stored = std::string(PLAYER_PREFS_PREFIX) + key.Key;
        if (PlayerProfile::HasKey(stored)) m_replacements[key.Key] = PlayerProfile::GetString(stored);
    }
}

void StringReplacementManager::OnDestroy() {
    // Another instance may have taken the slot in its own OnCreate; the check keeps this one from
    // clearing it.
    if (GameContext::Instance()->StringReplacementManager.Get() == this) {
        GameContext::Instance()->StringReplacementManager = nullptr;
    }
}

void StringReplacementManager::RegisterStringReplacement(std::string_view key, std::string_view value) {
    RegisterStringReplacements({{key, value}});
}

void StringReplacementManager::RegisterStringReplacements(std::initializer_list<Replacement> replacements) {
    bool changed = false;
    // |= does not short-circuit, so Store runs for every pair even after one has changed. The
    // profile is saved once for the whole batch, and not at all if nothing changed.
    for (const auto& [key, value] : replacements) changed |= Store(key, value);
    if (changed) PlayerProfile::Save();
}

bool StringReplacementManager::Store(std::string_view key, std::string_view value) {
    const bool known = std::ranges::any_of(m_keys, [&](const ReplacementKey& entry) { return entry.Key == key; });
    if (!known) {
        Log::Error(LogID::CONVERSATIONS,
                   "Unexpected string replacement key: + {0}. All keys must be pre-registered with constants in "
                   "StringReplacementManager.",
                   key);
        return false;
    }
    const auto current = m_replacements.find(key);
    // The same value again counts as no change, which spares the log entry, the write and the
    // save.
    if (current != m_replacements.end() && current->second == value) return false;
    Log::Info(LogID::CONVERSATIONS, "Saving string replacement kv: {0}: '{1}'", key, value);
    m_replacements[std::string(key)] = std::string(value);
    PlayerProfile::SetString(std::string(PLAYER_PREFS_PREFIX) + std::string(key), value);
    return true;
}

std::optional<std::string> StringReplacementManager::Find(std::string_view key) const {
    if (const auto found = m_replacements.find(key); found != m_replacements.end()) return found->second;
    // A game stopped between the server's grant and the picker's naming has the kitten without its name.
    if (key != NUF_PICKED_KITTEN_NAME) return std::nullopt;
    const auto& user = GameContext::Instance()->VOSKUser;
    const int kitten = PlayerProfile::GetInt(std::string(PlayerPrefKeys::NUF_CHOSEN_KITTEN), 0);
    // The default of 0 stands for no chosen kitten, so the lookup needs an ID above 0. The name
    // found is returned but not stored; a value registered later takes over, as the map is
    // searched first.
    const CatPtr cat = user && kitten > 0 ? user->GetCat(kitten) : nullptr;
    if (!cat) return std::nullopt;
    return cat->Name();
}

void StringReplacementManager::AddReplacementsToLocaliseText(LocaliseTextBase& localiseText) const {
    // Cleared first, so that values from an earlier call do not stay on the text.
    localiseText.ClearReplacements();
    for (const auto& key : m_keys) {
        if (const auto value = Find(key.Key)) localiseText.AddReplacement(key.Key, *value, key.IsStringKey);
    }
}

std::string StringReplacementManager::ProcessString(std::string text) const {
    for (const auto& key : m_keys) {
        const auto found = Find(key.Key);
        if (!found) continue;
        const std::string value = key.IsStringKey ? LocalisationManager::Instance()->Translate(*found) : *found;
        // Works on the text left by the keys before it, so the order of m_keys counts.
        text = Strings::Replace(text, key.Key, value);
    }
    return text;
}

// A key without a value and a key whose value is empty both give an empty string here; Find tells
// them apart.
std::string StringReplacementManager::Value(std::string_view key) const {
    return Find(key).value_or("");
}
