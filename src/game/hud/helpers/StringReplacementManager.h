#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}  // namespace Ombrel::UI
using Ombrel::UI::LocaliseTextBase;

/// The values of the bracketed tokens that texts may name, such as the first kitten's name. The set of tokens is
/// fixed; each value is kept in the player profile, so that it survives restarts.
class StringReplacementManager : public Component {
public:
    struct ReplacementKey {
        std::string Key;
        /// The value is a text key, translated when it is filled in.
        bool IsStringKey = false;
    };

    static constexpr std::string_view PLAYER_PREFS_PREFIX = "StringReplacement:";
    static constexpr std::string_view NUF_FURNITURE_TAG_01_KEY = "[NUF.FurnitureTag01]";
    static constexpr std::string_view NUF_FURNITURE_TAG_02_KEY = "[NUF.FurnitureTag02]";
    static constexpr std::string_view NUF_FIRST_CAT_NAME_KEY = "[NUF.FirstCatName]";
    static constexpr std::string_view NUF_CAT_TAG_01_KEY = "[NUF.CatTag01]";
    static constexpr std::string_view NEW_KITTEN_NAME = "[NewKittenName]";
    static constexpr std::string_view SKILL_TAG = "[NUF.SkillTag]";
    static constexpr std::string_view SKILL_CAT = "[NUF.SkillCat]";
    static constexpr std::string_view NUF_TRENDS_TAG_1 = "[NUF.Tag1]";
    static constexpr std::string_view NUF_TRENDS_TAG_2 = "[NUF.Tag2]";
    static constexpr std::string_view NUF_TRENDS_TAG_3 = "[NUF.Tag3]";
    static constexpr std::string_view NUF_PICKED_KITTEN_NAME = "[NUF.KittenName]";
    static constexpr std::string_view NUF_TRENDS_WORSE_SCORE = "[NUF.WorseScore]";
    static constexpr std::string_view HERO_CAT_NAME = "[HeroCat.Name]";
    static constexpr std::string_view HERO_CAT_PERSONALITY = "[HeroCat.Personality]";
    static constexpr std::string_view HERO_CAT_PRIMARY_COLOUR = "[HeroCat.PrimaryColour]";
    static constexpr std::string_view HERO_CAT_BODY_TYPE = "[HeroCat.BodyType]";
    static constexpr std::string_view USERNAME = "[UserName]";
    static constexpr std::string_view PHOTO_GRADE = "[PhotoGrade]";

    static void Describe(Type<StringReplacementManager>& type);
    /// Null before its scene has loaded.
    static Handle<StringReplacementManager> Get();

    using Replacement = std::pair<std::string_view, std::string_view>;

    /// Refuses, with an error, a token that is not one of the list.
    void RegisterStringReplacement(std::string_view key, std::string_view value);
    /// Several at once, with the profile saved once, and only if a value changed.
    void RegisterStringReplacements(std::initializer_list<Replacement> replacements);
    /// Puts every token that has a value on the text; they take effect at its next translation.
    void AddReplacementsToLocaliseText(LocaliseTextBase& localiseText) const;
    std::string ProcessString(std::string text) const;
    /// Empty when it has none.
    std::string Value(std::string_view key) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Whether the value changed; the profile is left unsaved.
    bool Store(std::string_view key, std::string_view value);
    /// The token's value. The picked kitten's name, before the picker has given it, is that of the kitten that the
    /// server granted, when the player has it.
    std::optional<std::string> Find(std::string_view key) const;

    std::vector<ReplacementKey> m_keys;
    std::map<std::string, std::string, std::less<>> m_replacements;
};
