#pragma once

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/model/cats/CatData.h"

class Animator;
class Button;
class CatAgent;
class CatComposite;
class CatSkillComponent;
class CostContainerComposite;
class Slider;
class TextGraphic;

namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

/// Raises one cat by one or more levels for cat treats and coins. It preselects the highest level that the player can
/// pay for, sends one request for the chosen level, then shows a panel for each skill that the new levels changed,
/// active first, and closes.
class CatLevelUpPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(int catID, std::vector<CatPtr> cats = {}) : CatID(catID), CatsToDisplay(std::move(cats)) {}

        int CatID;
        /// The cats that the arrows step through; the player's owned cats when empty.
        std::vector<CatPtr> CatsToDisplay;
    };

    struct Cost {
        int XP = 0, SC = 0;
    };

    static void Describe(Type<CatLevelUpPopup>& type);

    /// When the level-up animation starts.
    static Event<>& OnCatLevelUp();
    /// The cat, and the coins and treats spent, once the server has accepted.
    static Event<CatPtr, int, int>& OnLevelUpSuccess();
    /// When the arrows show another cat.
    static Event<CatPtr>& OnCatChanged();

    /// What the levels above `level` up to `target` cost together.
    static Cost CostBetween(int level, int target);
    /// The highest level up to the player's cap whose summed cost can be paid, but at least the next one.
    static int HighestAffordableLevel(const CatData& cat);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;

    void ChangeCatOnClick(int dir);
    void IncrementTargetLevel(int increment);
    void OnSliderChanged(float value);
    Routine LevelUpOnClick();
    void SkillLevelUpPopupContinueOnClick();
    void OnAnimationLevelUp();

    int TargetLevel() const { return m_targetLevel; }
    const CatPtr& Cat() const { return m_cat; }

private:
    void RefreshUI();
    void RefreshTargetLevelUI();
    void RefreshArrowCatComposites();
    void ShowSkillUnlockedPopup(const CatSkillData& skill);
    void ShowUnlockSkillTitle();
    void OnLanguageChanged();
    void ResetSkillPanel();
    /// Ends early once the popup is gone or entered again.
    static Routine LevelUpAnimation(Handle<CatLevelUpPopup> popup, int entry, std::vector<CatSkillData> changedSkills);
    bool StillShowing(int entry) const;

    Handle<CatComposite> m_catComposite, m_leftArrowCatComposite, m_rightArrowCatComposite;
    Handle<CatAgent> m_catAgent;
    Handle<Ombrel::UI::LocaliseTextBase> m_levelText;
    Handle<Button> m_levelUpButton;
    Handle<CostContainerComposite> m_levelUpButtonCostComposite;
    Handle<SceneObject> m_levelUpButtonCostContainer;
    Handle<Ombrel::UI::SmartText> m_xpCostText;
    Handle<SceneObject> m_xpCostUI;
    Handle<Button> m_changeLevelDownButton, m_changeLevelUpButton;
    Handle<TextGraphic> m_targetLevelText;
    Handle<SceneObject> m_sliderUI;
    Handle<Slider> m_targetLevelSlider;
    Handle<SceneObject> m_targetLevelUI, m_targetLevelArrow;
    Handle<SceneObject> m_targetLevelStatsUI;
    Handle<TextGraphic> m_targetBodyQuality, m_targetPatternQuality, m_targetPersonalityQuality;
    Handle<Animator> m_animator;
    float m_levelUpAnimationTime = 1;
    Handle<SceneObject> m_levelUpToast;
    Handle<SceneObject> m_unlockSkillUI;
    Handle<CatSkillComponent> m_unlockSkillComponent;
    Handle<SceneObject> m_activeSkill, m_passiveSkill;
    Handle<Ombrel::UI::SmartText> m_unlockSkillTitle;
    /// Of the skill's news while it shows; said again with the cat's name after a change of language.
    std::string m_unlockSkillTitleKey;
    Handle<SceneObject> m_arrows;

    std::vector<CatPtr> m_userCats;
    int m_currentCatIndex = -1;
    CatPtr m_cat;
    bool m_isMaxLevel = false;
    int m_targetLevel = 0;
    bool m_updatingLevelFromButton = false;
    bool m_blockSliderChanged = false;
    int m_totalXpSpent = -1, m_totalScSpent = -1;
    int m_prevActiveSkillLevel = -1, m_prevPassiveSkillLevel = -1;
    bool m_waitingOnSkillLevelUpPopup = false;
    /// Counts the entries, so that an animation knows its own.
    int m_entry = 0;
};
