#pragma once

#include "engine/async/Tween.h"
#include "game/model/cats/RestrictedCatSexComponent.h"

class Button;
class CanvasGroup;
class ClipPlayer;
class ImageGraphic;
class TextGraphic;

namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

class CatSkillsTooltip;

// The widgets that show a cat's skills and its tag qualities. A skill below level 1 is still locked.

/// One of the cat's skills, active or passive: icon, name and description, greyed while locked. On the photo submit
/// screen it is also the button that uses the skill.
class CatSkillComponent : public RestrictedCatSexComponent {
public:
    static constexpr float LOCKED_CANVAS_ALPHA = 0.25f;

    static void Describe(Type<CatSkillComponent>& type);
    /// The lowest cat level at which a skill of the type unlocks; `INT_MAX` when none does.
    static int UnlockLevel(SkillTypes type);
    /// The name of the skill at its level, or its plain name.
    static std::string NameText(const CatSkillData& skill);

    void Show(const CatPtr& cat) override;
    void ShowCatSkill(const CatSkillData& skill);

    void ActivateSkillOnClick();
    void EnableButton(bool enable);
    void EnableSkillActiveState(bool enable);
    Routine BoostSequence(bool skipActivation);
    /// Whether the skill suits the tag being scored. With `allowNonSpecific` only a skill for no particular tag does.
    bool AssessSkillHint(int tag, bool enableAnimation, bool allowNonSpecific);
    /// Tokens for tutorial texts about this skill's cat and its name.
    void RegisterSkillTextReplacement() const;

    const std::optional<CatSkillData>& ShownSkill() const { return m_catSkillData; }
    bool Used() const { return m_used; }

private:
    void PlayClip(const std::string& name);
    /// Writes the shown skill's name and description in the current language.
    void TranslateTexts();

    std::vector<Handle<ImageGraphic>> m_icons;
    Handle<Ombrel::UI::SmartText> m_skillNameText, m_skillDescText;
    bool m_activeSkill = true;
    bool m_hideWhenLocked = false;
    Handle<SceneObject> m_lockedUI;
    Handle<CanvasGroup> m_canvasGroup;
    Handle<Ombrel::UI::LocaliseTextBase> m_unlockLevelText;
    std::vector<Handle<SceneObject>> m_objectToHideWhenLocked;
    Handle<ClipPlayer> m_animation;
    Handle<Button> m_button;
    Handle<SceneObject> m_skillActiveState;
    Handle<SceneObject> m_flyUp;
    bool m_showHintAnimation = true;
    Handle<CatSkillsTooltip> m_skillsTooltip;
    Handle<SceneObject> m_activeSkillTutorialTarget, m_activeNextSkillTutorialTarget;

    int m_catID = -1;
    CatPtr m_cat;
    std::optional<CatSkillData> m_catSkillData;
    bool m_used = false;
};

/// The names and descriptions of both of a cat's skills, or a lock for each that is not unlocked.
class CatSkillsTooltip : public Component {
public:
    static void Describe(Type<CatSkillsTooltip>& type);

    void ShowSkill(const CatSkillData& skill, bool active);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_activeSkillName;
    Handle<Ombrel::UI::SmartText> m_activeSkillDescription;
    Handle<SceneObject> m_activeLocked;
    Handle<Ombrel::UI::LocaliseTextBase> m_passiveSkillName;
    Handle<Ombrel::UI::SmartText> m_passiveSkillDesctiption;
    Handle<SceneObject> m_passiveLocked;
    /// The passive and the active skill shown, whose descriptions follow a change of language.
    std::optional<CatSkillData> m_shown[2];

    void TranslateDescriptions();
};

/// One of the cat's three tag qualities, for its body, pattern or personality genes. It counts up after a level-up.
class CatTagQuality : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatTagQuality>& type);

    void Show(const CatPtr& cat) override;
    void SetGeneType(GeneType type);
    GeneType GetGeneType() const { return m_geneType; }
    /// Counts from the shown value to the cat's, leaving the shown value as it was.
    Routine LerpToValue(CatPtr cat, float lerpTime, bool playAudio, std::function<void()> callback = {});

protected:
    void OnDisable() override { m_countUp.Kill(); }

private:
    GeneType m_geneType = GeneType::Pattern;
    Handle<TextGraphic> m_text;
    std::string m_lerpUpAudio = "event:/CatLevelUp/LevelUpAnim01";

    int m_value = 0;
    CatPtr m_cat;
    Tween m_countUp;
};

/// What the cat's tags are worth for the photo task in hand.
class CatRequiredTagsScoreComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatRequiredTagsScoreComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<TextGraphic> m_scoreText;
};
