#pragma once

#include <vector>

#include "game/model/PhotoRequirement.h"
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

/// No chapter is waiting for the map to play its opening.
class IsSagaMapScreenAnimationComplete : public ATutorialCondition {
public:
    static void Describe(Type<IsSagaMapScreenAnimationComplete>& type);
    bool IsConditionMet() const override;
};

/// The home has loaded and placed its cats.
class IsSanctuaryReady : public ATutorialCondition {
public:
    static void Describe(Type<IsSanctuaryReady>& type);
    bool IsConditionMet() const override;
};

/// No choice between a local and a cloud copy waits for the player.
class IsCloudSaveResolved : public ATutorialCondition {
public:
    static void Describe(Type<IsCloudSaveResolved>& type);
    bool IsConditionMet() const override;
};

/// The studio is open and its photo shows what the task asks for.
class PhotoCustomiseRequirementsMet : public ATutorialCondition {
public:
    static void Describe(Type<PhotoCustomiseRequirementsMet>& type);
    bool IsConditionMet() const override;
};

/// How many of the active task's tags the photo on the submit screen shows: none, some or all.
class ArePhotoRequirementsMet : public ATutorialCondition {
public:
    enum class TargetState { None = 0, Some = 1, All = 2 };

    static void Describe(Type<ArePhotoRequirementsMet>& type);
    bool IsConditionMet() const override;
    /// Each required and each optional tag that the photo shows counts, as often as it is listed.
    static TargetState MatchState(const std::vector<int>& required, const std::vector<int>& optional,
                                  const std::vector<int>& photoTags);

private:
    TargetState m_targetState = TargetState::Some;
};
VELMORA_ENUM(ArePhotoRequirementsMet::TargetState, None, Some, All)

/// The active task comes from this source.
class IsPhotoRequirementType : public ATutorialCondition {
public:
    static void Describe(Type<IsPhotoRequirementType>& type);
    bool IsConditionMet() const override;

private:
    PhotoRequirement::RequirementSource m_TargetSource = PhotoRequirement::RequirementSource::None;
};

/// With `checkTrend`, the active task is a trend's; without, it is any other.
class IsTrendRequirementSelected : public ATutorialCondition {
public:
    static void Describe(Type<IsTrendRequirementSelected>& type);
    bool IsConditionMet() const override;

private:
    bool m_checkTrend = true;
};

/// The photo just handed in for a trend scored below the one it replaces.
class IsWorseTrendPhoto : public ATutorialCondition {
public:
    static void Describe(Type<IsWorseTrendPhoto>& type);
    bool IsConditionMet() const override;
};

/// Never met: a trend's photo is never handed in again through a tutorial.
class IsTrendResubmit : public ATutorialCondition {
public:
    static void Describe(Type<IsTrendResubmit>& type);
    bool IsConditionMet() const override { return false; }

private:
    bool m_ShowIfResubmit = true;
};

/// Never met.
class IsTrendsUnlocked : public ATutorialCondition {
public:
    static void Describe(Type<IsTrendsUnlocked>& type);
    bool IsConditionMet() const override { return false; }
};

/// The player has claimed the reward of this level.
class HasClaimedLevelReward : public ATutorialCondition {
public:
    static void Describe(Type<HasClaimedLevelReward>& type);
    bool IsConditionMet() const override;

private:
    int m_level = 1;
};

/// The player may keep at least this many cats.
class UserHasPopulationLimit : public ATutorialCondition {
public:
    static void Describe(Type<UserHasPopulationLimit>& type);
    bool IsConditionMet() const override;

private:
    int m_populationLimit = 0;
};

/// One of the player's cats has a skill to use.
class HasCatWithActiveSkillUnlocked : public ATutorialCondition {
public:
    static void Describe(Type<HasCatWithActiveSkillUnlocked>& type);
    bool IsConditionMet() const override;
};

/// At least `numSpotsToFill` of the listed furniture spots hold a prop.
class FurnitureSpotsFilled : public ATutorialCondition {
public:
    static void Describe(Type<FurnitureSpotsFilled>& type);
    bool IsConditionMet() const override;

private:
    std::vector<int> m_spotIDs;
    int m_numSpotsToFill = 1;
};

/// An event of this kind runs; with None, always met.
class IsEventActive : public ATutorialCondition {
public:
    enum class EventType { None = 0, ThemedEvent = 1, PvPEvent = 2, SagaMapEvent = 3 };

    static void Describe(Type<IsEventActive>& type);
    bool IsConditionMet() const override;

private:
    EventType m_eventType = EventType::None;
};
VELMORA_ENUM(IsEventActive::EventType, None, ThemedEvent, PvPEvent, SagaMapEvent)

}  // namespace Ombrel::Tutorial
