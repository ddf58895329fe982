/*
 * Answers how a character looks on screen from a map keyed by character id, with a substitute for
 * ids the map lacks.
 */
#include "game/balancing/presentation/CharacterUISettings.h"

#include "engine/assets/Type.h"
#include "engine/scene/SceneObject.h"

VELMORA_TYPE(CharacterUISettings)

void CharacterUISettings::CharacterUIData::Describe(Type<CharacterUIData>& type) {
    type.Required("portrait", &CharacterUIData::PortraitSprite)
        .Optional("letterhead", &CharacterUIData::LetterheadPrefab);
}

void CharacterUISettings::Describe(Type<CharacterUISettings>& type) {
    type.Optional("characters", &CharacterUISettings::m_characterUIData)
        .Required("genericPortrait", &CharacterUISettings::m_genericPortrait);
}

// The reference points into this asset, either at the map's entry or at the generic portrait, so
// it must not outlive the asset.
const SpriteResourceField& CharacterUISettings::GetPortrait(int characterID) const {
    const auto character = m_characterUIData.find(characterID);
    return character == m_characterUIData.end() ? m_genericPortrait : character->second.PortraitSprite;
}

Handle<SceneObject> CharacterUISettings::GetLetterheadPrefab(int characterID) const {
    const auto character = m_characterUIData.find(characterID);
    // A listed character whose data names no letterhead gives an empty handle too, so callers need
    // one check for both cases.
    return character == m_characterUIData.end() ? nullptr : character->second.LetterheadPrefab;
}
