/*
 * Finds a character's picture by searching one of two lists in order. Loaded data fills both
 * through `Describe`, and either may be left out there.
 */
#include "game/balancing/presentation/CharacterSpriteDatabase.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"

VELMORA_TYPE(CharacterSpriteDatabase)

void CharacterSpriteDatabase::CharacterSprite::Describe(Type<CharacterSprite>& type) {
    type.Required("id", &CharacterSprite::ID).Required("sprite", &CharacterSprite::Sprite);
}

void CharacterSpriteDatabase::Describe(Type<CharacterSpriteDatabase>& type) {
    type.Optional("fullBody", &CharacterSpriteDatabase::m_fullBody).Optional("icon", &CharacterSpriteDatabase::m_icon);
}

std::shared_ptr<Sprite> CharacterSpriteDatabase::GetSprite(int id, bool fullBody) const {
    // The lists do not back each other up: an id found among the icons alone gives null for a full
    // body.
    for (const auto& picture : fullBody ? m_fullBody : m_icon) {
        if (picture.ID == id) return picture.Sprite;
    }
    return nullptr;
}
