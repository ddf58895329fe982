/*
 * Looks up personality icons and builds a cat's descriptive sentence from localised words. The
 * word counts and icons are filled in through `Describe`; each count then limits the index that
 * `GetRandomKey` derives from the cat's id.
 */
#include "game/model/cats/CatPersonalityManager.h"

#include "engine/assets/Type.h"
#include "game/model/cats/CatData.h"
#include "lib/text/localisation/LocalisedValue.h"

VELMORA_TYPE(CatPersonalityManager)

void CatPersonalityManager::Describe(Type<CatPersonalityManager>& type) {
    type.Required("numAdjectives", &CatPersonalityManager::m_numAdjectives)
        .Required("numNouns", &CatPersonalityManager::m_numNouns)
        .Required("numTransitiveVerbs", &CatPersonalityManager::m_numTransitiveVerbs)
        .Required("numVerbs", &CatPersonalityManager::m_numVerbs)
        .Required("sprites", &CatPersonalityManager::m_personalitySprites);
}

SpriteResourceField CatPersonalityManager::GetPersonalitySprite(int personalityID) const {
    // `find` leaves the map alone, so an unknown id adds no entry.
    const auto sprite = m_personalitySprites.find(personalityID);
    return sprite == m_personalitySprites.end() ? SpriteResourceField() : sprite->second;
}

std::string CatPersonalityManager::GetRandomKey(std::string_view keyFormat, int optionCount, int catID) {
    // A cat that the server has not numbered has the id -1.
    const int index = optionCount > 0 ? std::abs(catID % optionCount) : catID;
    return Format(keyFormat, fmt::format("{:02}", index));
}

std::string CatPersonalityManager::GetPersonalityString(const CatData& cat) const {
    // The order here is the word order of the sentence.
    const std::string keys[] = {
        "personalities.description_text_01",
        GetRandomKey("personalities.description_adjective_{0}", m_numAdjectives, cat.ID()),
        GetRandomKey("personalities.description_noun_{0}", m_numNouns, cat.ID()),
        "personalities.description_text_02",
        GetRandomKey("personalities.description_transitive_verb_{0}", m_numTransitiveVerbs, cat.ID()),
        GetRandomKey("personalities.description_verb_{0}", m_numVerbs, cat.ID()),
    };
    std::string sentence = cat.Name();
    for (const std::string& key : keys) sentence += " " + LocalisedValue(key).ToString();
    return sentence + ".";
}
