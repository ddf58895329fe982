/*
 * Draws one chapter's data into the views of a card or screen: titles, progress, completion marks,
 * the top reward and the gift of the last node. Progress is read from the saga manager and the
 * current user at the moment Show is called, so a view stays as it was until the next Show. The
 * reward button and its badge rest on the same claimed and maxed rules, which keeps them in
 * agreement. Claiming runs as a routine that asks the server, redraws the view and then plays the
 * reward flow. The last-node gift is found by walking from chapter to node to photo node.
 */
#include "game/progression/chapters/ChapterViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/Graphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/helpers/ProgressBar.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemViews.h"
#include "game/progression/SagaMapManager.h"
#include "game/rewards/RewardManager.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(ChapterComposite)
VELMORA_TYPE(ChapterTitleComponent)
VELMORA_TYPE(ChapterMaxedNodeCountComponent)
VELMORA_TYPE(ChapterCompleteEnabledComponent)
VELMORA_TYPE(ChapterMaxedNodeRewardComponent)
VELMORA_TYPE(ChapterRewardPendingBadge)

namespace {

// Dereferenced without a test, so the game context and its saga manager must exist before a rule
// or view here is used.
SagaMapManager& Saga() {
    return *GameContext::Instance()->SagaMapManager;
}

}  // namespace

// Compares arcs, not nodes: with the highest playable node in arc 3, chapters of arcs 1 to 3 are
// unlocked and arc 4 is locked. Without a playable node every chapter counts as locked.
bool ChapterRules::IsUnlocked(const Balancing::ChapterData& chapter) {
    const auto playable = Saga().GetHighestPlayableNode();
    return playable && playable->ArcID >= chapter.SagaArcID;
}

// With no current user the answer is false, so a caller that goes on to offer a claim relies on
// the maxed test as well.
bool ChapterRules::IsClaimed(const Balancing::ChapterData& chapter) {
    const VOSKUser* user = VOSKUser::Current();
    return user && std::ranges::find(user->ClaimedChapterRewards(), chapter.ID) != user->ClaimedChapterRewards().end();
}

bool ChapterRules::IsMaxed(const Balancing::ChapterData& chapter) {
    return Saga().GetMaxedNodesInArc(chapter.SagaArcID) == Saga().GetArcNodeCount(chapter.SagaArcID);
}

void ChapterTitleComponent::Describe(Type<ChapterTitleComponent>& type) {
    type.Optional("title", &ChapterTitleComponent::m_title).Optional("subtitle", &ChapterTitleComponent::m_subtitle);
}

// A null chapter leaves the old texts standing; the views further down that hide themselves on
// null behave differently.
void ChapterTitleComponent::Show(const ChapterPtr& chapter) {
    if (!chapter) return;
    if (m_title) m_title->SetKey(chapter->TitleStringKey);
    if (m_subtitle) m_subtitle->SetKey(chapter->SubtitleStringKey);
}

void ChapterMaxedNodeCountComponent::Describe(Type<ChapterMaxedNodeCountComponent>& type) {
    type.Required("text", &ChapterMaxedNodeCountComponent::m_text)
        .Optional("bar", &ChapterMaxedNodeCountComponent::m_bar);
}

void ChapterMaxedNodeCountComponent::Show(const ChapterPtr& chapter) {
    if (!chapter) return;
    const int maxed = Saga().GetMaxedNodesInArc(chapter->SagaArcID);
    const int count = Saga().GetArcNodeCount(chapter->SagaArcID);
    m_text->UpdateParameters(maxed, count);
    // An arc without nodes would divide by zero, so the bar stays empty there. With 5 maxed nodes
    // of 20 it stands at 0.25.
    if (m_bar) m_bar->SetProgress(count > 0 ? static_cast<float>(maxed) / static_cast<float>(count) : 0);
}

void ChapterCompleteEnabledComponent::Describe(Type<ChapterCompleteEnabledComponent>& type) {
    type.Optional("objectsToEnable", &ChapterCompleteEnabledComponent::m_objectsToEnable)
        .Optional("invert", &ChapterCompleteEnabledComponent::m_invert)
        .Optional("checkForHighestCompleteIfNoHigherChapter",
                  &ChapterCompleteEnabledComponent::m_checkForHighestCompleteIfNoHigherChapter);
}

void ChapterCompleteEnabledComponent::Show(const ChapterPtr& chapter) {
    if (!chapter) return;
    const auto playable = Saga().GetHighestPlayableNode();
    // Reaching a later arc proves this one is behind the player: with the playable node in arc 4,
    // arc 3 is complete and arc 4 is not yet.
    bool complete = playable && chapter->SagaArcID < playable->ArcID;
    // The last chapter has no later arc to reach, so the test above can never pass for it. With
    // the flag set, it is complete once the highest completed node is the arc's final one: in an
    // arc of 20 nodes, ArcNodeID 20 passes and 19 does not. This counts on ArcNodeID running from
    // 1 up to the node count.
    if (!complete && m_checkForHighestCompleteIfNoHigherChapter) {
        const auto highest = Saga().GetHighestCompletedNode();
        complete = highest && highest->ArcID == chapter->SagaArcID &&
                   highest->ArcNodeID == Saga().GetArcNodeCount(chapter->SagaArcID);
    }
    for (const auto& object : m_objectsToEnable) {
        // The inequality flips the result when m_invert is set: a complete chapter turns normal
        // objects on and inverted ones off.
        if (object) object->SetActive(complete != m_invert);
    }
}

void ChapterMaxedNodeRewardComponent::Describe(Type<ChapterMaxedNodeRewardComponent>& type) {
    type.Required("button", &ChapterMaxedNodeRewardComponent::m_button)
        .Optional("godrays", &ChapterMaxedNodeRewardComponent::m_godrays)
        .Optional("icon", &ChapterMaxedNodeRewardComponent::m_icon)
        .Method("ClaimReward", &ChapterMaxedNodeRewardComponent::ClaimReward);
}

// Reads m_chapter, so Show must have stored the chapter first. It is asked both when drawing the
// button and again on the click, because progress or the claim may have changed between the two.
bool ChapterMaxedNodeRewardComponent::CanClaim() const {
    return m_chapter && !m_chapter->PlatinumRewardID.empty() && !ChapterRules::IsClaimed(*m_chapter) &&
           ChapterRules::IsMaxed(*m_chapter);
}

void ChapterMaxedNodeRewardComponent::Show(const ChapterPtr& chapter) {
    // Stored before anything else, since CanClaim below works on the member and not on the
    // parameter.
    m_chapter = chapter;
    if (!chapter || chapter->PlatinumRewardID.empty()) {
        Object().SetActive(false);
        return;
    }
    // The same view may have hidden itself for an earlier chapter without a reward, so it has to
    // be switched on again.
    Object().SetActive(true);
    const bool claimed = ChapterRules::IsClaimed(*chapter);
    const bool claimable = CanClaim();
    if (m_godrays) m_godrays->SetActive(claimable);
    m_button->SetInteractable(claimable);
    // Grey marks only a claimed reward. One that is still to be earned keeps its full colour, with
    // the button off and no godrays.
    if (m_icon) m_icon->SetColour(claimed ? Colour(0.6f, 0.6f, 0.6f, 1) : Colour(1, 1, 1, 1));
}

void ChapterMaxedNodeRewardComponent::ClaimReward() {
    // Started on the coroutine manager and not on this component, so the claim can run to its end
    // even if the view goes away meanwhile.
    if (CanClaim()) CoroutineManager::Instance()->StartRoutine(ClaimRewardRoutine(m_chapter));
}

// The chapter is taken by value: the routine keeps its own reference across each wait, whatever
// m_chapter becomes in the meantime.
Routine ChapterMaxedNodeRewardComponent::ClaimRewardRoutine(ChapterPtr chapter) {
    // The view may be destroyed while the server answers, so the members are reached through this
    // handle, tested after the wait, and not through the bare object.
    const Handle<ChapterMaxedNodeRewardComponent> self(this);
    const auto frame = GameContext::Instance()->Frame;
    // The currency display is held still until the reward flow has played; otherwise the new
    // totals could appear before the reward does. The matching release stands at the end of the
    // routine.
    if (frame) frame->SetPauseCurrencyRefresh(true);
    std::shared_ptr<ReceivedReward> reward;
    {
        // The braces end this scope as soon as the answer is in, so the input block does not reach
        // into the reward flow below.
        const EnableInputScope block(false, "ChapterMaxedNodeRewardComponent ClaimRewardRoutine", true);
        reward =
            co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoNodeService>()->ClaimPlatinumReward(chapter->ID);
    }
    // Drawn again at once: the claimed look, no second claim, and no badge asking for one.
    if (self) {
        self->Show(chapter);
        for (const auto& badge : self->GetComponentsInChildren<ChapterRewardPendingBadge>(Inactive::Include)) {
            badge->Show(chapter);
        }
    }
    // Without a reward the flow is skipped, but the code below still runs, so the currency refresh
    // never stays paused after such an answer.
    if (reward) co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID);
    if (frame) {
        frame->SetPauseCurrencyRefresh(false);
        frame->RefreshCurrencies();
    }
}

void ChapterRewardPendingBadge::Describe(Type<ChapterRewardPendingBadge>& type) {
    type.Required("badge", &ChapterRewardPendingBadge::m_badge);
}

void ChapterRewardPendingBadge::Show(const ChapterPtr& chapter) {
    m_badge->SetActive(chapter && !chapter->PlatinumRewardID.empty() && !ChapterRules::IsClaimed(*chapter) &&
                       ChapterRules::IsMaxed(*chapter));
}

VELMORA_TYPE(ChapterRewardComponent)

void ChapterRewardComponent::FeatureUnlockReward::Describe(Type<FeatureUnlockReward>& type) {
    type.Required("feature", &FeatureUnlockReward::Feature)
        .Required("rewardDisplay", &FeatureUnlockReward::RewardDisplay);
}

void ChapterRewardComponent::RoomUnlockReward::Describe(Type<RoomUnlockReward>& type) {
    type.Required("roomID", &RoomUnlockReward::RoomID).Required("roomDisplay", &RoomUnlockReward::RoomDisplay);
}

void ChapterRewardComponent::Describe(Type<ChapterRewardComponent>& type) {
    type.Optional("featureRewards", &ChapterRewardComponent::m_featureRewards)
        .Optional("roomRewards", &ChapterRewardComponent::m_roomRewards)
        .Optional("catReward", &ChapterRewardComponent::m_catReward)
        .Optional("itemReward", &ChapterRewardComponent::m_itemReward)
        .Optional("genericReward", &ChapterRewardComponent::m_genericReward);
}

// Every Show overload calls this with false first, so a display lit for an earlier chapter cannot
// stay on beside the new one.
void ChapterRewardComponent::SetAllEnabled(bool enabled) {
    if (m_catReward) m_catReward->Object().SetActive(enabled);
    if (m_itemReward) m_itemReward->Object().SetActive(enabled);
    if (m_genericReward) m_genericReward->SetActive(enabled);
    for (const auto& reward : m_featureRewards) {
        if (reward.RewardDisplay) reward.RewardDisplay->SetActive(enabled);
    }
    for (const auto& reward : m_roomRewards) {
        if (reward.RoomDisplay) reward.RoomDisplay->SetActive(enabled);
    }
}

void ChapterRewardComponent::Show(const ChapterPtr& chapter) {
    SetAllEnabled(false);
    if (!chapter) return;
    const auto rows = GameContext::Instance()->SagaMapManager->GetArcNodes(chapter->SagaArcID);
    // The last node is the one with the highest ArcNodeID, so the rows need not come sorted. An
    // empty arc gives the end iterator, and everything stays hidden.
    const auto last = std::ranges::max_element(rows, {}, &Balancing::SagaMapNodeData::ArcNodeID);
    if (last != rows.end()) Show(*last);
}

void ChapterRewardComponent::Show(const std::shared_ptr<const Balancing::SagaMapNodeData>& node) {
    SetAllEnabled(false);
    // Map node and photo node share the same Id, which is the only link between the two tables;
    // the overload below follows it back the other way.
    if (node) Show(BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(node->Id));
}

// Lights at most one display, by a fixed priority: custom cat, room, feature, first item, generic
// gift. Each match returns, so moving a block changes which gift wins when several apply.
void ChapterRewardComponent::Show(const std::shared_ptr<const Balancing::PhotoNodeData>& photoNode) {
    SetAllEnabled(false);
    const auto reward = photoNode ? photoNode->GetOneOffRewardData() : nullptr;
    if (!reward) return;
    if (!reward->RewardCustomCatID.empty()) {
        const auto cat = BalancingManager::Get<CatCustomBalancingData>().GetData(reward->RewardCustomCatID);
        if (cat && m_catReward) {
            m_catReward->Object().SetActive(true);
            m_catReward->Show(CatPtr(CatData::FromCustom(*cat)));
        }
        // Returns even when the cat has no row or no view: a cat reward never falls through to a
        // room or an item.
        return;
    }
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(photoNode->Id);
    const auto chapter = node ? BalancingManager::Get<ChapterBalancingData>().GetChapter(node->ArcID) : nullptr;
    for (const auto& room : m_roomRewards) {
        // A room belongs to this gift when the next chapter opens it: for arc 3, a room whose
        // opening chapter is 4.
        if (chapter && room.RoomDisplay && RoomManager::GetChapterToUnlockRoom(room.RoomID) == chapter->SagaArcID + 1) {
            room.RoomDisplay->SetActive(true);
            return;
        }
    }
    const auto& features = GameContext::Instance()->FeatureManager;
    for (const auto& feature : m_featureRewards) {
        const auto* condition = features ? features->GetUnlockCondition(feature.Feature) : nullptr;
        if (!condition || !feature.RewardDisplay) continue;
        // UnlockData holds a node Id or a chapter ID depending on the unlock type, so the type is
        // checked together with the value. The node case still works when no chapter was found.
        const bool byNode =
            condition->Unlock == FeatureManager::UnlockType::NodeComplete && condition->UnlockData == photoNode->Id;
        const bool byChapter = chapter && condition->Unlock == FeatureManager::UnlockType::ChapterComplete &&
                               condition->UnlockData == chapter->ID;
        if (byNode || byChapter) {
            feature.RewardDisplay->SetActive(true);
            return;
        }
    }
    const auto items = reward->GetItemsList();
    if (items.empty()) {
        if (m_genericReward) m_genericReward->SetActive(true);
        return;
    }
    // Only the first item is shown, even if the reward lists more. An ID without a row leaves all
    // displays off.
    if (const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(items.front().ItemID);
        item && m_itemReward) {
        m_itemReward->Object().SetActive(true);
        m_itemReward->Show(item);
    }
}
