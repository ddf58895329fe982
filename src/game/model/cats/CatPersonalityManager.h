#pragma once

#include <map>

#include "lib/content/bundles/BundleResourceField.h"
#include "lib/core/Singleton.h"

class CatData;

/// The icon of each personality, and the sentence that describes a cat. Its words follow from the cat's id, so a cat
/// keeps its sentence.
class CatPersonalityManager : public Ombrel::Core::SceneSingleton<CatPersonalityManager> {
public:
    static void Describe(Type<CatPersonalityManager>& type);

    /// By gene id. Not valid for a personality without one.
    SpriteResourceField GetPersonalitySprite(int personalityID) const;
    /// "Mochi is a dreamy rascal who adores napping."
    std::string GetPersonalityString(const CatData& cat) const;
    /// The key of the cat's word out of so many, numbered from 00.
    static std::string GetRandomKey(std::string_view keyFormat, int optionCount, int catID);

private:
    /// How many words of each kind the strings hold.
    int m_numAdjectives = 0;
    int m_numNouns = 0;
    int m_numTransitiveVerbs = 0;
    int m_numVerbs = 0;
    std::map<int, SpriteResourceField> m_personalitySprites;
};
