/*
 * Answers yes-or-no questions about the game's present state for the tutorial engine. Each
 * condition names its settings in Describe and computes its answer in IsConditionMet from the live
 * managers, screens and user reached through GameContext, FlowManager and a few static calls, so
 * results can differ from one call to the next. Managers and screens may not exist yet, and a
 * condition that needs a missing one is not met, even when its setting asks for an absence or a
 * low count. Nothing has to be called in a set order, and the conditions do not depend on one
 * another.
 */
#include "game/tutorial/steps/GameConditions.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingStall.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/social/SocialFeedScreen.h"
#include "game/photo/studio/PhotoCustomiseCarousels.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/nodes/PhotoNodeSelectScreen.h"
#include "game/rewards/RewardManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(IsInPopup)
VELMORA_TYPE(IsFlowTransitioning)
VELMORA_TYPE(IsUserLevel)
VELMORA_TYPE(HasInventoryItemCount)
VELMORA_TYPE(HasVisitorCat)
VELMORA_TYPE(ShouldSkipLinearNUF)
VELMORA_TYPE(IsBreedReadyToCollect)
VELMORA_TYPE(HasCompletedSagaNode)
VELMORA_TYPE(IsFeatureUnlocked)
VELMORA_TYPE(FeatureUnlockedCondition)
VELMORA_TYPE(IsLevelUpSequenceComplete)
VELMORA_TYPE(PhotoCustomiseCatsEquipped)
VELMORA_TYPE(PhotoCustomiseCatsTabActive)
VELMORA_TYPE(IsBreedInProgress)
VELMORA_TYPE(IsInPhotoFlow)
VELMORA_TYPE(IsSagaMapScreenAnimationComplete)
VELMORA_TYPE(IsSanctuaryReady)
VELMORA_TYPE(IsCloudSaveResolved)
VELMORA_TYPE(PhotoCustomiseRequirementsMet)
VELMORA_TYPE(ArePhotoRequirementsMet)
VELMORA_TYPE(IsPhotoRequirementType)
VELMORA_TYPE(IsTrendRequirementSelected)
VELMORA_TYPE(IsWorseTrendPhoto)
VELMORA_TYPE(IsTrendResubmit)
VELMORA_TYPE(IsTrendsUnlocked)
VELMORA_TYPE(HasClaimedLevelReward)
VELMORA_TYPE(UserHasPopulationLimit)
VELMORA_TYPE(HasCatWithActiveSkillUnlocked)
VELMORA_TYPE(FurnitureSpotsFilled)
VELMORA_TYPE(IsEventActive)

namespace {

// Hands out a reference to the context's own pointer, without a copy. It may be null, so each
// caller tests it before reading from the user.
const std::shared_ptr<VOSKUser>& User() {
    return GameContext::Instance()->VOSKUser;
}

}  // namespace

void IsInPopup::Describe(Type<IsInPopup>& type) {
    type.Base<ATutorialCondition>().Optional("popup", &IsInPopup::m_popup);
}

// Compares the view's name with the enumerator's name as text, so an enumerator has to be spelled
// exactly like the view it stands for. An empty view name is rejected first and matches no popup.
bool IsInPopup::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    if (!flow) return false;
    const std::string current = flow->CurrentViewName();
    return !current.empty() && current == EnumName(m_popup);
}

void IsFlowTransitioning::Describe(Type<IsFlowTransitioning>& type) {
    type.Base<ATutorialCondition>().Optional("waitForComplete", &IsFlowTransitioning::m_waitForComplete);
}

// The setting picks which side is asked for: with waitForComplete true the condition is met while
// no transition runs, with false while one does. Without a flow manager neither is met.
bool IsFlowTransitioning::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    return flow && flow->IsTransitioning() != m_waitForComplete;
}

void IsUserLevel::Describe(Type<IsUserLevel>& type) {
    type.Base<ATutorialCondition>()
        .Optional("conditionalOperator", &IsUserLevel::m_conditionalOperator)
        .Optional("level", &IsUserLevel::m_level);
}

// With level 5, EXACT is met at 5 alone, HIGHER_THAN from 6 and LOWER_THAN up to 4; the bounds
// themselves are excluded.
bool IsUserLevel::IsConditionMet() const {
    if (!User()) return false;
    const int level = User()->UserLevel();
    switch (m_conditionalOperator) {
        case ConditionalOperator::EXACT: return level == m_level;
        case ConditionalOperator::HIGHER_THAN: return level > m_level;
        case ConditionalOperator::LOWER_THAN: return level < m_level;
    }
    // Reached when the stored operator is none of the three enumerators; such a condition is not
    // met.
    return false;
}

void HasInventoryItemCount::Describe(Type<HasInventoryItemCount>& type) {
    type.Base<ATutorialCondition>()
        .Required("itemID", &HasInventoryItemCount::m_itemID)
        .Optional("condition", &HasInventoryItemCount::m_condition)
        .Optional("value", &HasInventoryItemCount::m_value);
}

bool HasInventoryItemCount::IsConditionMet() const {
    const auto& inventory = GameContext::Instance()->InventoryManager;
    // An absent inventory is not treated as zero items: LessThan would otherwise be met before
    // anything could be counted.
    if (!inventory) return false;
    const int owned = inventory->GetItemQuantity(m_itemID);
    // Owning 3 with a value of 3 meets LessThanEqual, Equal and GreaterThanEqual, but neither
    // strict comparison.
    switch (m_condition) {
        case Condition::LessThan: return owned < m_value;
        case Condition::LessThanEqual: return owned <= m_value;
        case Condition::Equal: return owned == m_value;
        case Condition::GreaterThanEqual: return owned >= m_value;
        case Condition::GreaterThan: return owned > m_value;
    }
    return false;
}

void HasVisitorCat::Describe(Type<HasVisitorCat>& type) {
    type.Base<ATutorialCondition>().Optional("hasNot", &HasVisitorCat::m_hasNot);
}

bool HasVisitorCat::IsConditionMet() const {
    if (!User()) return false;
    // The equality covers both questions. With one visitor, empty() is false, which meets the
    // condition when hasNot is false; with no visitors it is true, which meets it when hasNot is
    // true.
    return User()->GetVisitingCats(false).empty() == m_hasNot;
}

void ShouldSkipLinearNUF::Describe(Type<ShouldSkipLinearNUF>& type) {
    type.Base<ATutorialCondition>();
}

bool ShouldSkipLinearNUF::IsConditionMet() const {
    return User() && User()->GetSkipLinearNUF();
}

void IsBreedReadyToCollect::Describe(Type<IsBreedReadyToCollect>& type) {
    type.Base<ATutorialCondition>();
}

// Asks the manager itself, whereas IsBreedInProgress looks at the first stall.
bool IsBreedReadyToCollect::IsConditionMet() const {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    return breeding && breeding->BreedReadyToCollect();
}

void HasCompletedSagaNode::Describe(Type<HasCompletedSagaNode>& type) {
    type.Base<ATutorialCondition>().Required("sagaNodeID", &HasCompletedSagaNode::m_sagaNodeID);
}

bool HasCompletedSagaNode::IsConditionMet() const {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga && saga->IsNodeCompleted(m_sagaNodeID);
}

void IsFeatureUnlocked::Describe(Type<IsFeatureUnlocked>& type) {
    type.Base<ATutorialCondition>().Required("featureToCheck", &IsFeatureUnlocked::m_featureToCheck);
}

// Does not ask whether the feature manager has initialised, which is the difference from
// FeatureUnlockedCondition below.
bool IsFeatureUnlocked::IsConditionMet() const {
    const auto& features = GameContext::Instance()->FeatureManager;
    return features && features->IsUnlocked(m_featureToCheck);
}

void FeatureUnlockedCondition::Describe(Type<FeatureUnlockedCondition>& type) {
    type.Base<ATutorialCondition>().Required("feature", &FeatureUnlockedCondition::m_feature);
}

// Stays unmet until the manager reports itself initialised, whatever IsUnlocked would say before
// that.
bool FeatureUnlockedCondition::IsConditionMet() const {
    const auto& features = GameContext::Instance()->FeatureManager;
    return features && features->Initialised() && features->IsUnlocked(m_feature);
}

void IsBreedInProgress::Describe(Type<IsBreedInProgress>& type) {
    type.Base<ATutorialCondition>();
}

// Reads the first stall alone, so a breed running in another stall does not count.
bool IsBreedInProgress::IsConditionMet() const {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const auto stall = breeding ? breeding->FirstStall() : nullptr;
    return stall && stall->BreedInProgress();
}

void PhotoCustomiseCatsEquipped::Describe(Type<PhotoCustomiseCatsEquipped>& type) {
    type.Base<ATutorialCondition>().Optional("numCats", &PhotoCustomiseCatsEquipped::m_numCats);
}

bool PhotoCustomiseCatsEquipped::IsConditionMet() const {
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    if (!studio || !studio->CatManager()) return false;
    // More cats than asked for also meets it. The size is cast to int so that the comparison is
    // signed; compared as unsigned, a negative numCats would turn into a huge number.
    return static_cast<int>(studio->CatManager()->GetCatsEquippedInPhoto().size()) >= m_numCats;
}

void PhotoCustomiseCatsTabActive::Describe(Type<PhotoCustomiseCatsTabActive>& type) {
    type.Base<ATutorialCondition>();
}

bool PhotoCustomiseCatsTabActive::IsConditionMet() const {
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    // The carousel has to exist and also be active in the scene hierarchy, so one that is built
    // but hidden does not count.
    return studio && studio->CatCarousel() && studio->CatCarousel()->Object().IsActiveInHierarchy();
}

void IsInPhotoFlow::Describe(Type<IsInPhotoFlow>& type) {
    type.Base<ATutorialCondition>();
}

// Covers the photo screens themselves and what may follow them, so it can remain true after the
// player has left those screens. The checks are alternatives: the first that holds gives true, and
// a missing screen merely passes on to the next.
bool IsInPhotoFlow::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    const auto screen = flow ? flow->CurrentScreen() : nullptr;
    // As yields an empty result when the screen is of another type, so this asks whether the
    // current screen is one of the four.
    if (screen && (screen.As<PhotoCustomiseScreen>() || screen.As<PhotoEditScreen>() ||
                   screen.As<PhotoSubmitScreen>() || screen.As<SocialFeedScreen>())) {
        return true;
    }
    if (RewardManager::RewardFlowInProgress()) return true;
    // The same profile key decides IsSagaMapScreenAnimationComplete, with the opposite sense:
    // while it is present, this condition is met and that one is not.
    if (PlayerProfile::HasKey(SagaMapManager::UnlockAnimationPendingKey)) return true;
    // Still playing what the last photo did: a pass, an opening, or a story that is due.
    if (const auto& nodes = GameContext::Instance()->PhotoNodeSelectScreen; nodes && !nodes->IsReady()) return true;
    const auto conversations = ConversationManager::Get();
    // Reached when none of the checks above held, so a busy in-person conversation alone is
    // enough. Without a manager or a conversation the answer is false.
    return conversations && conversations->InPersonConversation && conversations->InPersonConversation->Busy();
}

void IsLevelUpSequenceComplete::Describe(Type<IsLevelUpSequenceComplete>& type) {
    type.Base<ATutorialCondition>();
}

void IsSagaMapScreenAnimationComplete::Describe(Type<IsSagaMapScreenAnimationComplete>& type) {
    type.Base<ATutorialCondition>();
}

bool IsSagaMapScreenAnimationComplete::IsConditionMet() const {
    // Tests whether the key is present and ignores its value. A profile in which the key was never
    // set therefore counts as complete.
    return !PlayerProfile::HasKey(SagaMapManager::UnlockAnimationPendingKey);
}

void IsSanctuaryReady::Describe(Type<IsSanctuaryReady>& type) {
    type.Base<ATutorialCondition>();
}

bool IsSanctuaryReady::IsConditionMet() const {
    const auto& home = GameContext::Instance()->Sanctuary3DScreen;
    return home && home->SanctuaryReady();
}

void IsCloudSaveResolved::Describe(Type<IsCloudSaveResolved>& type) {
    type.Base<ATutorialCondition>();
}

bool IsCloudSaveResolved::IsConditionMet() const {
    // Exists is asked before Instance, so the helper is not fetched when there is none. Without a
    // helper the save counts as unresolved, not as free of conflict.
    return VOSKCloudSaveHelper::Exists() && !VOSKCloudSaveHelper::Instance()->CurrentConflict();
}

void PhotoCustomiseRequirementsMet::Describe(Type<PhotoCustomiseRequirementsMet>& type) {
    type.Base<ATutorialCondition>();
}

bool PhotoCustomiseRequirementsMet::IsConditionMet() const {
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    // Each link is tested before the next is followed, since the studio screen may be there
    // without its requirements manager.
    return studio && studio->RequirementsManager() && studio->RequirementsManager()->RequirementsMet();
}

void ArePhotoRequirementsMet::Describe(Type<ArePhotoRequirementsMet>& type) {
    type.Base<ATutorialCondition>().Optional("targetState", &ArePhotoRequirementsMet::m_targetState);
}

// Counts the listed tags that appear in the photo, with required and optional tags weighing the
// same. With required 4 and 7, optional 9 and a photo showing 7 and 9, the count is 2 of 3, which
// gives Some; a photo that also shows 4 gives All. Missing an optional tag is thus enough to
// prevent All. A tag listed twice adds two to the count and two to the total.
ArePhotoRequirementsMet::TargetState ArePhotoRequirementsMet::MatchState(const std::vector<int>& required,
                                                                         const std::vector<int>& optional,
                                                                         const std::vector<int>& photoTags) {
    const auto shown = [&](int tag) { return std::find(photoTags.begin(), photoTags.end(), tag) != photoTags.end(); };
    const auto count =
        std::count_if(required.begin(), required.end(), shown) + std::count_if(optional.begin(), optional.end(), shown);
    // Must come before the comparison with the total: with both lists empty the count and the
    // total are both 0, and the result would be All instead of None.
    if (count < 1) return TargetState::None;
    return count == static_cast<long>(required.size() + optional.size()) ? TargetState::All : TargetState::Some;
}

bool ArePhotoRequirementsMet::IsConditionMet() const {
    const auto& context = *GameContext::Instance();
    if (!context.PhotoRequirementManager || !context.PhotoSubmitScreen) return false;
    const auto* photoTags = context.PhotoSubmitScreen->PhotoTags();
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    // Without photo tags or an active requirement there is nothing to compare, so even a target
    // state of None is not met. That state needs a real photo that shows none of the listed tags.
    if (!photoTags || !requirement) return false;
    return MatchState(requirement->RequiredTags, requirement->OptionalTags, *photoTags) == m_targetState;
}

void IsPhotoRequirementType::Describe(Type<IsPhotoRequirementType>& type) {
    type.Base<ATutorialCondition>().Optional("targetSource", &IsPhotoRequirementType::m_TargetSource);
}

bool IsPhotoRequirementType::IsConditionMet() const {
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    // No active requirement means not met, whichever source is asked for.
    return requirement && requirement->Source == m_TargetSource;
}

void IsTrendRequirementSelected::Describe(Type<IsTrendRequirementSelected>& type) {
    type.Base<ATutorialCondition>().Optional("checkTrend", &IsTrendRequirementSelected::m_checkTrend);
}

bool IsTrendRequirementSelected::IsConditionMet() const {
    if (!GameContext::Instance()->PhotoRequirementManager || !User()) return false;
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    if (!requirement) return false;
    // With checkTrend false the question becomes whether the active requirement comes from some
    // other source. Having no requirement at all was already answered with false above, so it does
    // not count as a non-trend one.
    return (requirement->Source == PhotoRequirement::RequirementSource::Trend) == m_checkTrend;
}

void IsWorseTrendPhoto::Describe(Type<IsWorseTrendPhoto>& type) {
    type.Base<ATutorialCondition>();
}

bool IsWorseTrendPhoto::IsConditionMet() const {
    return PhotoSubmitScreen::IsWorsePhoto();
}

void IsTrendResubmit::Describe(Type<IsTrendResubmit>& type) {
    type.Base<ATutorialCondition>().Optional("showIfResubmit", &IsTrendResubmit::m_ShowIfResubmit);
}

void IsTrendsUnlocked::Describe(Type<IsTrendsUnlocked>& type) {
    type.Base<ATutorialCondition>();
}

void HasClaimedLevelReward::Describe(Type<HasClaimedLevelReward>& type) {
    type.Base<ATutorialCondition>().Optional("level", &HasClaimedLevelReward::m_level);
}

bool HasClaimedLevelReward::IsConditionMet() const {
    if (!User()) return false;
    const auto& claimed = User()->ClaimedUserLevelRewards();
    // Looks for this exact level among the claimed ones, so a claim for level 6 does not answer
    // for level 5.
    return std::find(claimed.begin(), claimed.end(), m_level) != claimed.end();
}

void UserHasPopulationLimit::Describe(Type<UserHasPopulationLimit>& type) {
    type.Base<ATutorialCondition>().Optional("populationLimit", &UserHasPopulationLimit::m_populationLimit);
}

bool UserHasPopulationLimit::IsConditionMet() const {
    // A minimum, not an exact match: a limit above the one asked for also meets it.
    return User() && User()->PopulationLimit() >= m_populationLimit;
}

void HasCatWithActiveSkillUnlocked::Describe(Type<HasCatWithActiveSkillUnlocked>& type) {
    type.Base<ATutorialCondition>();
}

bool HasCatWithActiveSkillUnlocked::IsConditionMet() const {
    return User() && User()->GetDoCatsHaveActiveSkill();
}

void FurnitureSpotsFilled::Describe(Type<FurnitureSpotsFilled>& type) {
    type.Base<ATutorialCondition>()
        .Required("spotIDs", &FurnitureSpotsFilled::m_spotIDs)
        .Optional("numSpotsToFill", &FurnitureSpotsFilled::m_numSpotsToFill);
}

// Counts the listed spots that hold something and compares that with the number wanted. With spots
// 3, 5 and 8 listed, and spaces holding 12 at spot 3 and 0 at spot 5, one spot is filled, so
// numSpotsToFill 1 is met and 2 is not.
bool FurnitureSpotsFilled::IsConditionMet() const {
    const auto& sanctuary = GameContext::Instance()->SanctuaryManager;
    if (!sanctuary) return false;
    const auto& spaces = sanctuary->Spaces();
    const auto filled = std::count_if(m_spotIDs.begin(), m_spotIDs.end(), [&](int spot) {
        const auto found = spaces.find(spot);
        // A spot without an entry and a spot whose value is 0 or less both count as empty. Using
        // find leaves the map untouched, and a spot listed twice is counted twice.
        return found != spaces.end() && found->second > 0;
    });
    return filled >= m_numSpotsToFill;
}

void IsEventActive::Describe(Type<IsEventActive>& type) {
    type.Base<ATutorialCondition>().Optional("eventType", &IsEventActive::m_eventType);
}

bool IsEventActive::IsConditionMet() const {
    const auto& context = *GameContext::Instance();
    // Generic, so that it accepts whatever pointer type each manager uses for its event. A null
    // event is simply not active.
    const auto active = [](const auto& event) { return event && event->Active(); };
    switch (m_eventType) {
        // Met at once, without looking at either event manager.
        case EventType::None: return true;
        case EventType::ThemedEvent:
            return context.ScheduledEventManager && active(context.ScheduledEventManager->ThemedEvent);
        // This event comes from the photo event manager, while the other two are read from the
        // scheduled event manager; each case tests just the manager it uses.
        case EventType::PvPEvent: return context.PhotoEventManager && active(context.PhotoEventManager->CurrentEvent());
        case EventType::SagaMapEvent:
            return context.ScheduledEventManager && active(context.ScheduledEventManager->SagaMap);
    }
    return false;
}

}  // namespace Ombrel::Tutorial
