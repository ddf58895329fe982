#pragma once

#include "game/progression/FeatureManager.h"
#include "game/tutorial/engine/TutorialEngine.h"

// Questions that tutorials ask about the game's state, as often as once per frame.

namespace Ombrel::Tutorial {

/// The members are the view names of the popups.
enum class Popup : int16_t {
    NotEnoughSpacePopup = 0,
    PopulationPopup = 1,
    VisitorCatPopup = 2,
    TrophyRoadPopup = 3,
    ProgLevelUpPopup = 4,
    RewardPopup = 5,
    LetterPopup = 6,
    SettingsPopup = 7,
    PropSelectPopup = 8,
    SkipConfirmationPopup = 9,
    SkipConfirmationIVIPopup = 10,
    CraftRedeemPopup = 11,
    PropSelectPopupNUF = 12,
    CatProfilePopup = 13,
    CatLevelUpPopup = 14,
    ChapterSelectPopup = 15,
    CatReveal = 16,
    EventEnergyRewardPopup = 17,
};
VELMORA_ENUM(Popup, NotEnoughSpacePopup, PopulationPopup, VisitorCatPopup, TrophyRoadPopup, ProgLevelUpPopup,
             RewardPopup, LetterPopup, SettingsPopup, PropSelectPopup, SkipConfirmationPopup, SkipConfirmationIVIPopup,
             CraftRedeemPopup, PropSelectPopupNUF, CatProfilePopup, CatLevelUpPopup, ChapterSelectPopup, CatReveal,
             EventEnergyRewardPopup)

/// The view on top is that popup.
class IsInPopup : public ATutorialCondition {
public:
    static void Describe(Type<IsInPopup>& type);
    bool IsConditionMet() const override;

private:
    Popup m_popup = Popup::PopulationPopup;
};

/// With `waitForComplete`, no transition runs; without, one does.
class IsFlowTransitioning : public ATutorialCondition {
public:
    static void Describe(Type<IsFlowTransitioning>& type);
    bool IsConditionMet() const override;

private:
    bool m_waitForComplete = true;
};

class IsUserLevel : public ATutorialCondition {
public:
    enum class ConditionalOperator { EXACT = 0, HIGHER_THAN = 1, LOWER_THAN = 2 };

    static void Describe(Type<IsUserLevel>& type);
    bool IsConditionMet() const override;

private:
    ConditionalOperator m_conditionalOperator = ConditionalOperator::EXACT;
    int m_level = 1;
};
VELMORA_ENUM(IsUserLevel::ConditionalOperator, EXACT, HIGHER_THAN, LOWER_THAN)

/// How many of an item the player owns, against a number.
class HasInventoryItemCount : public ATutorialCondition {
public:
    enum class Condition { LessThan = 0, LessThanEqual = 1, Equal = 2, GreaterThanEqual = 3, GreaterThan = 4 };

    static void Describe(Type<HasInventoryItemCount>& type);
    bool IsConditionMet() const override;

private:
    int m_itemID = 0;
    Condition m_condition = Condition::GreaterThan;
    int m_value = 0;
};
VELMORA_ENUM(HasInventoryItemCount::Condition, LessThan, LessThanEqual, Equal, GreaterThanEqual, GreaterThan)

/// A guest cat is visiting; with `hasNot`, none is. Not met without a player record.
class HasVisitorCat : public ATutorialCondition {
public:
    static void Describe(Type<HasVisitorCat>& type);
    bool IsConditionMet() const override;

private:
    bool m_hasNot = false;
};

/// The server asked the player to skip the linear part of the flow.
class ShouldSkipLinearNUF : public ATutorialCondition {
public:
    static void Describe(Type<ShouldSkipLinearNUF>& type);
    bool IsConditionMet() const override;
};

class IsBreedReadyToCollect : public ATutorialCondition {
public:
    static void Describe(Type<IsBreedReadyToCollect>& type);
    bool IsConditionMet() const override;
};

class HasCompletedSagaNode : public ATutorialCondition {
public:
    static void Describe(Type<HasCompletedSagaNode>& type);
    bool IsConditionMet() const override;

private:
    std::string m_sagaNodeID;
};

class IsFeatureUnlocked : public ATutorialCondition {
public:
    static void Describe(Type<IsFeatureUnlocked>& type);
    bool IsConditionMet() const override;

private:
    Game::Features::Features m_featureToCheck = Game::Features::Features::None;
};

/// As `IsFeatureUnlocked`, but never met before the features have been read.
class FeatureUnlockedCondition : public ATutorialCondition {
public:
    static void Describe(Type<FeatureUnlockedCondition>& type);
    bool IsConditionMet() const override;

private:
    Game::Features::Features m_feature = Game::Features::Features::None;
};

/// The player is taking, editing or handing in a photo, a reward is being shown, or a dialogue in person is open.
class IsInPhotoFlow : public ATutorialCondition {
public:
    static void Describe(Type<IsInPhotoFlow>& type);
    bool IsConditionMet() const override;
};

/// The first breeding stall holds a breed, running or ready to collect.
class IsBreedInProgress : public ATutorialCondition {
public:
    static void Describe(Type<IsBreedInProgress>& type);
    bool IsConditionMet() const override;
};

/// The studio is open with at least this many cats placed in its photo.
class PhotoCustomiseCatsEquipped : public ATutorialCondition {
public:
    static void Describe(Type<PhotoCustomiseCatsEquipped>& type);
    bool IsConditionMet() const override;

private:
    int m_numCats = 2;
};

/// The studio is open with its strip of cats showing.
class PhotoCustomiseCatsTabActive : public ATutorialCondition {
public:
    static void Describe(Type<PhotoCustomiseCatsTabActive>& type);
    bool IsConditionMet() const override;
};

/// Always met.
class IsLevelUpSequenceComplete : public ATutorialCondition {
public:
    static void Describe(Type<IsLevelUpSequenceComplete>& type);
    bool IsConditionMet() const override { return true; }
};

}  // namespace Ombrel::Tutorial
