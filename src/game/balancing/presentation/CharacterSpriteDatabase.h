#pragma once

#include <memory>
#include <vector>

#include "lib/core/Singleton.h"

class Sprite;

/// The drawn pictures of the characters who talk to the player, for features that show one outside a dialogue: a
/// full-body picture and a head for each character id.
class CharacterSpriteDatabase : public Ombrel::Core::Singleton<CharacterSpriteDatabase> {
public:
    struct CharacterSprite {
        static void Describe(Type<CharacterSprite>& type);

        int ID = -1;
        std::shared_ptr<::Sprite> Sprite;
    };

    static void Describe(Type<CharacterSpriteDatabase>& type);

    /// The first picture with the id among the full-body pictures or among the heads; null when there is none.
    std::shared_ptr<Sprite> GetSprite(int id, bool fullBody) const;

private:
    std::vector<CharacterSprite> m_fullBody;
    std::vector<CharacterSprite> m_icon;
};
