#pragma once

#include <map>

#include "engine/assets/Assets.h"
#include "lib/content/bundles/BundleResourceField.h"

/// The portraits and letterheads of the characters who talk to the player. It ships with the game, as
/// "config/ui/Characters".
class CharacterUISettings : public Asset {
public:
    struct CharacterUIData {
        static void Describe(Type<CharacterUIData>& type);

        Handle<SceneObject> LetterheadPrefab;
        SpriteResourceField PortraitSprite;
    };

    static void Describe(Type<CharacterUISettings>& type);

    /// A character who is not listed has the generic portrait, and no letterhead.
    const SpriteResourceField& GetPortrait(int characterID) const;
    Handle<SceneObject> GetLetterheadPrefab(int characterID) const;

private:
    std::map<int, CharacterUIData> m_characterUIData;
    SpriteResourceField m_genericPortrait;
};
