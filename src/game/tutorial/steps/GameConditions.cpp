#include "game/tutorial/steps/GameConditions.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingStall.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/social/SocialFeedScreen.h"
#include "game/photo/studio/PhotoCustomiseCarousels.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/rewards/RewardManager.h"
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

namespace {

const std::shared_ptr<VOSKUser>& User() {
    return GameContext::Instance()->VOSKUser;
}

}  // namespace

void IsInPopup::Describe(Type<IsInPopup>& type) {
    type.Base<ATutorialCondition>().Optional("popup", &IsInPopup::m_popup);
}

bool IsInPopup::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    if (!flow) return false;
    const std::string current = flow->CurrentViewName();
    return !current.empty() && current == EnumName(m_popup);
}

void IsFlowTransitioning::Describe(Type<IsFlowTransitioning>& type) {
    type.Base<ATutorialCondition>().Optional("waitForComplete", &IsFlowTransitioning::m_waitForComplete);
}

bool IsFlowTransitioning::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    return flow && flow->IsTransitioning() != m_waitForComplete;
}

void IsUserLevel::Describe(Type<IsUserLevel>& type) {
    type.Base<ATutorialCondition>()
        .Optional("conditionalOperator", &IsUserLevel::m_conditionalOperator)
        .Optional("level", &IsUserLevel::m_level);
}

bool IsUserLevel::IsConditionMet() const {
    if (!User()) return false;
    const int level = User()->UserLevel();
    switch (m_conditionalOperator) {
        case ConditionalOperator::EXACT: return level == m_level;
        case ConditionalOperator::HIGHER_THAN: return level > m_level;
        case ConditionalOperator::LOWER_THAN: return level < m_level;
    }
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
    if (!inventory) return false;
    const int owned = inventory->GetItemQuantity(m_itemID);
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

bool IsFeatureUnlocked::IsConditionMet() const {
    const auto& features = GameContext::Instance()->FeatureManager;
    return features && features->IsUnlocked(m_featureToCheck);
}

void FeatureUnlockedCondition::Describe(Type<FeatureUnlockedCondition>& type) {
    type.Base<ATutorialCondition>().Required("feature", &FeatureUnlockedCondition::m_feature);
}

bool FeatureUnlockedCondition::IsConditionMet() const {
    const auto& features = GameContext::Instance()->FeatureManager;
    return features && features->Initialised() && features->IsUnlocked(m_feature);
}

void IsBreedInProgress::Describe(Type<IsBreedInProgress>& type) {
    type.Base<ATutorialCondition>();
}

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
    return static_cast<int>(studio->CatManager()->GetCatsEquippedInPhoto().size()) >= m_numCats;
}

void PhotoCustomiseCatsTabActive::Describe(Type<PhotoCustomiseCatsTabActive>& type) {
    type.Base<ATutorialCondition>();
}

bool PhotoCustomiseCatsTabActive::IsConditionMet() const {
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    return studio && studio->CatCarousel() && studio->CatCarousel()->Object().IsActiveInHierarchy();
}

void IsInPhotoFlow::Describe(Type<IsInPhotoFlow>& type) {
    type.Base<ATutorialCondition>();
}

bool IsInPhotoFlow::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    const auto screen = flow ? flow->CurrentScreen() : nullptr;
    if (screen && (screen.As<PhotoCustomiseScreen>() || screen.As<PhotoEditScreen>() ||
                   screen.As<PhotoSubmitScreen>() || screen.As<SocialFeedScreen>())) {
        return true;
    }
    if (RewardManager::RewardFlowInProgress()) return true;
    if (PlayerProfile::HasKey(SagaMapManager::UnlockAnimationPendingKey)) return true;
    const auto conversations = ConversationManager::Get();
    return conversations && conversations->InPersonConversation && conversations->InPersonConversation->Busy();
}

void IsLevelUpSequenceComplete::Describe(Type<IsLevelUpSequenceComplete>& type) {
    type.Base<ATutorialCondition>();
}

}  // namespace Ombrel::Tutorial
