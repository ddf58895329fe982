/*
 * Fills, opens and collects the popup for one granted reward. Entering stores the parameters,
 * splits furniture from the other items and fills the views; then a closed gift box waits for a
 * tap, or the reward area opens at once. Opening may offer a video extra, and a successful server
 * reply to it sets `m_iviSucceeded`, which collecting reads to decide whether the extra flies too.
 * Collecting launches the currencies towards the frame, and the end of that flight closes the
 * popup. The later steps read `m_params`, so `OnViewEnter` has to run before them.
 */
#include "game/rewards/RewardPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/IMissions.h"
#include "game/model/IUnlockedFeatures.h"
#include "game/rewards/RewardViews.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

constexpr std::string_view DoubleRewardPlacement = "ivi_double_reward";

// Ids that the badging manager already counts as seen are left alone, as is everything when there
// is no manager.
void ClearNewBadge(int id) {
    const auto badging = GameContext::Instance()->BadgingManager;
    if (badging && !badging->HaveSeenItem(id)) badging->ClearItemFromBadgeList(id);
}

// A missing icon gives the zero position, so the optional icons need no test where the flight is
// built.
Vec2 PositionOf(const Handle<SceneObject>& icon) {
    return icon ? Vec2(icon->Position()) : Vec2(0);
}

}  // namespace

VELMORA_TYPE(RewardPopup)

void RewardPopup::Describe(Type<RewardPopup>& type) {
    // The parts named Optional are tested for null before use or just handed on, while the
    // Required ones are used unchecked. A part moved from Required to Optional needs a test
    // wherever it is used.
    type.Base<VOSKUIPopup>()
        .Optional("animator", &RewardPopup::m_animator)
        .Optional("giftBox2D", &RewardPopup::m_giftBox2D)
        .Optional("giftBox3D", &RewardPopup::m_giftBox3D)
        .Optional("openBoxButton", &RewardPopup::m_openBoxButton)
        .Required("rewardArea", &RewardPopup::m_rewardArea)
        .Required("collectButton", &RewardPopup::m_collectButton)
        .Required("rewardComposite", &RewardPopup::m_rewardComposite)
        .Required("rewardParent", &RewardPopup::m_rewardParent)
        .Required("propCellTemplate", &RewardPopup::m_propCellTemplate)
        .Required("iviContainer", &RewardPopup::m_iviContainer)
        .Required("iviComposite", &RewardPopup::m_iviComposite)
        .Optional("iviMultiplierText", &RewardPopup::m_iviMultiplierText)
        .Optional("iviSoftCurrencyIcon", &RewardPopup::m_iviSoftCurrencyIcon)
        .Optional("iviOptionObjects", &RewardPopup::m_iviOptionObjects)
        .Optional("softIcon", &RewardPopup::m_softIcon)
        .Optional("premiumIcon", &RewardPopup::m_premiumIcon)
        .Optional("xpIcon", &RewardPopup::m_xpIcon)
        .Optional("catXPIcon", &RewardPopup::m_catXPIcon)
        .Optional("photoEnergyIcon", &RewardPopup::m_photoEnergyIcon)
        .Required("normalHeader", &RewardPopup::m_normalHeader)
        .Required("leaderboardHeader", &RewardPopup::m_leaderboardHeader)
        .Required("placementText", &RewardPopup::m_placementText)
        .Optional("popupCamera", &RewardPopup::m_popupCamera)
        .Method("OpenOnClick", &RewardPopup::OpenOnClick)
        .Method("CollectOnClick", &RewardPopup::CollectOnClick)
        .Method("DoubleOnClick", &RewardPopup::DoubleOnClick);
}

void RewardPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    GameContext::Instance()->RewardPopup = this;
    m_params = ParamsAs<RewardPopupParams>(viewEnterParams);
    // Missing parameters, or ones of another type, become an empty reward with the defaults, so
    // `m_params` is non-null for the other methods.
    if (!m_params) m_params = std::make_shared<RewardPopupParams>();
    if (const auto frame = GameContext::Instance()->Frame; frame && !m_params->ShowXpComponent) {
        frame->SetXPBarButtonActive(false);
    }

    // The reward is filled in before the area can open below, because the opening animation picks
    // up the children that are active at that moment.
    InitialiseReward();
    m_collectButton->SetInteractable(true);
    // The extra is reset before `OpenOnClick` may show it again. Clearing the success flag keeps a
    // video from an earlier entry out of this flight.
    m_iviContainer->SetActive(false);
    m_iviSucceeded = false;

    // Without the button the player could not tap the box open, so a missing button opens the
    // reward directly even when a gift box was asked for.
    if (m_params->ShowGiftBox && m_openBoxButton) {
        for (const auto& box : {m_giftBox2D, m_giftBox3D, m_openBoxButton}) {
            if (box) box->SetActive(true);
        }
        m_rewardArea->SetActive(false);
        m_collectButton->Object().SetActive(false);
    } else {
        OpenOnClick();
    }

    // Rank 0 already counts as a placement; -1, the default, keeps the normal header.
    const bool ranked = m_params->LeaderboardRank >= 0;
    m_normalHeader->SetActive(!ranked);
    m_leaderboardHeader->SetActive(ranked);
    if (ranked) m_placementText->UpdateParameters(m_params->LeaderboardRank);
}

// Furniture goes to prop cells and everything else to the composite. An id without item data
// counts as plain and is still passed on.
void RewardPopup::InitialiseReward() {
    const auto& items = BalancingManager::Get<ItemBalancingData>();
    std::vector<std::pair<ItemPtr, int>> props;
    std::vector<ItemQuantity> plain;
    for (const ItemQuantity& entry : m_params->Reward.GetItemsList()) {
        const ItemPtr item = items.GetItemFromID(entry.ItemID);
        if (item && item->CheckItemIsOfType(ItemTypeID::Furniture)) {
            props.emplace_back(item, entry.Quantity);
        } else {
            plain.push_back(entry);
        }
    }

    // Cells are kept between entries and only added when short. After a reward with three props,
    // one with a single prop makes no new cell, shows cell 0 and hides cells 1 and 2.
    while (m_propCells.size() < props.size()) {
        const auto cell = Instantiate(m_propCellTemplate, m_rewardParent);
        m_propCells.push_back(cell);
    }
    m_propCellTemplate->Object().SetActive(false);
    for (size_t i = 0; i < m_propCells.size(); ++i) {
        m_propCells[i]->Object().SetActive(i < props.size());
        if (i >= props.size()) continue;
        m_propCells[i]->Init(props[i].first, props[i].second);
        // A prop built from a blueprint and one given as it is both carry their prop's id.
        if (const auto records = props[i].first->GetPropAndBlueprintData(); records && records->Prop) {
            ClearNewBadge(records->Prop->PropID);
        }
    }

    const auto& reward = m_params->Reward;
    // The composite gets a copy of the reward that lists the plain items alone; with the full list
    // it would show the furniture a second time beside the prop cells.
    auto shown = std::make_shared<Balancing::RewardData>();
    shown->Init(reward.RewardSC, reward.RewardPC, reward.RewardCatXPCurrency, reward.RewardXP, plain,
                reward.RewardCustomCatID, reward.RewardPhotoEnergy, reward.RewardBreedingCurrency);
    m_rewardComposite->Show(shown);
    for (const ItemQuantity& entry : plain) ClearNewBadge(entry.ItemID);
}

// Reached from the button, from the back action and straight from `OnViewEnter` when there is no
// box, so it hides the box parts whether or not they were shown.
void RewardPopup::OpenOnClick() {
    for (const auto& box : {m_giftBox2D, m_giftBox3D, m_openBoxButton}) {
        if (box) box->SetActive(false);
    }
    if (m_animator) m_animator->SetTrigger("Open");
    m_rewardArea->SetActive(true);
    m_collectButton->Object().SetActive(true);

    // The extra needs both an entry in the parameters and eligibility at the moment of opening.
    // The impression is sent here, so an offer that is not made is not counted.
    if (m_params->IVIReward && EligibleForIVI()) {
        ANXTracking::SendDoubleRewardsCTA(ANXTracking::CTAType::Impression);
        m_iviContainer->SetActive(true);
        if (m_iviMultiplierText) {
            m_iviMultiplierText->UpdateParameters(BalancingSettings::Current().IVISettings.IVIRewardIncrease);
        }
        m_iviComposite->Show(std::make_shared<Balancing::RewardData>(*m_params->IVIReward));
        for (const auto& option : m_iviOptionObjects) {
            if (option) option->SetActive(true);
        }
    }
    // This comes last so that whatever was switched on above is already active when the children
    // are collected.
    AnimateRewardArea();
}

// Pops the active children in one after another, with the delays spread over one second: four
// children start at 0, 0.25, 0.5 and 0.75 seconds. With no active child the loop does not run, so
// nothing is divided by the zero count.
void RewardPopup::AnimateRewardArea() {
    std::vector<Handle<SceneObject>> children;
    for (const auto& child : m_rewardArea->Children()) {
        if (child->IsActiveSelf()) children.push_back(child);
    }
    const float count = static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->SetLocalScale(Vec3(0));
        Tween::Scale(*children[i], Vec3(1), 0.75f).SetEase(Ease::OutBack).SetDelay(static_cast<float>(i) / count);
    }
}

bool RewardPopup::EligibleForIVI() {
    const auto features = AsInterface<IUnlockedFeatures>(GameContext::Instance()->FeatureManager);
    return features && features->IsUnlocked(Features::RewardIncreaseIVI) &&
           AdvertisingManager::IsVideoAvailable(DoubleRewardPlacement);
}

void RewardPopup::DoubleOnClick() {
    ANXTracking::SendDoubleRewardsCTA(ANXTracking::CTAType::Click);
    // The video may end after the popup has gone, so the callback holds a handle and tests it
    // instead of using `this`.
    const Handle<RewardPopup> self(this);
    AdvertisingManager::LaunchIVI(DoubleRewardPlacement, [self](bool watched) {
        if (self) self->OnVideoEnded(watched);
    });
}

// The options go away whatever the result, so a failed video cannot be started again from them,
// though the plain reward can still be collected.
void RewardPopup::OnVideoEnded(bool watched) {
    for (const auto& option : m_iviOptionObjects) {
        if (option) option->SetActive(false);
    }
    if (!watched) {
        Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
        return;
    }
    // The routine is started, not awaited: the conversion counts the watched video, whatever the
    // server replies.
    StartRoutine(IncreaseReward());
    ANXTracking::SendDoubleRewardsCTA(ANXTracking::CTAType::Conversion);
}

Routine RewardPopup::IncreaseReward() {
    // The scope object lives in the routine's frame, so it lasts across the wait for the reply and
    // ends with the routine.
    const EnableInputScope blockInput(false, "RewardPopup: Increase Reward", true, 0.5f);
    const auto response =
        co_await VOSK::Online::GetService<VOSK::Online::VOSKUpsellService>()->IncreaseRewardIVI(m_params->IVIReference);
    // A failed reply leaves the flag false, and collecting then pays out the plain reward.
    if (response.Successful) m_iviSucceeded = true;
}

// The button's state is read before it is switched off, which makes this run once for each entry.
// The back action calls it directly, so a second back press during the flight finds the button off
// and launches nothing.
void RewardPopup::CollectOnClick() {
    if (!m_iviSucceeded) m_iviContainer->SetActive(false);
    const bool wasInteractable = m_collectButton->Interactable();
    m_collectButton->SetInteractable(false);
    if (wasInteractable) LaunchFlyUp();
}

void RewardPopup::LaunchFlyUp() {
    const auto& reward = m_params->Reward;
    using Payout = CurrencyFlyUpComponent::EnterParams::Payout;
    CurrencyFlyUpComponent::EnterParams flight;
    flight.Payouts[CurrencyType::Soft] = Payout{reward.RewardSC, {PositionOf(m_softIcon)}};
    flight.Payouts[CurrencyType::Premium] = Payout{reward.RewardPC, {PositionOf(m_premiumIcon)}};
    flight.Payouts[CurrencyType::CatXP] = Payout{reward.RewardCatXPCurrency, {PositionOf(m_catXPIcon)}};
    flight.Payouts[CurrencyType::UserExperience] = Payout{reward.RewardXP, {PositionOf(m_xpIcon)}};
    flight.Payouts[CurrencyType::PhotoEnergy] = Payout{reward.RewardPhotoEnergy, {PositionOf(m_photoEnergyIcon)}};
    // The video's coins join the reward's, and fly from their own icon too.
    if (m_iviSucceeded && m_params->IVIReward && m_params->IVIReward->RewardSC > 0) {
        auto& soft = flight.Payouts[CurrencyType::Soft];
        // A negative amount is raised to 0 before the addition: -1 with 50 from the video gives
        // 50, not 49. The loop below would come too late for that.
        soft.Amount = std::max(soft.Amount, 0) + m_params->IVIReward->RewardSC;
        soft.StartPosList.push_back(PositionOf(m_iviSoftCurrencyIcon));
    }
    for (auto& [currency, payout] : flight.Payouts) payout.Amount = std::max(payout.Amount, 0);
    flight.OriginalScreenCamera = m_popupCamera;
    const Handle<RewardPopup> self(this);
    flight.Callback = [self] {
        if (self) self->OnFlyUpComplete();
    };

    // Without a frame or its fly-up component no callback would come, so the popup finishes at
    // once instead of staying open.
    const auto frame = GameContext::Instance()->Frame;
    if (frame && frame->CurrencyFlyUpComponent()) {
        frame->CurrencyFlyUpComponent()->LaunchCurrencies(flight);
    } else {
        OnFlyUpComplete();
    }
}

void RewardPopup::OnFlyUpComplete() {
    if (const auto missions = AsInterface<IMissions>(GameContext::Instance()->MissionManager))
        missions->ResetMissionXP();
    // Everything opened above the reward popup closes with it.
    const auto flow = FlowManager::Instance();
    while (!flow->PopupStack().empty()) {
        // The name is read before closing, since afterwards it would be that of the next view.
        // With two popups above this one the loop closes three and leaves those beneath; if this
        // popup is not in the stack, it closes them all.
        const bool wasRewardOnTop = flow->CurrentViewName() == "RewardPopup";
        flow->ClosePopup();
        if (wasRewardOnTop) break;
    }
}

// An active box button means that the box is still closed, so the first back press opens it and
// the next one collects.
void RewardPopup::PerformCustomBackBehaviour() {
    if (m_openBoxButton && m_openBoxButton->IsActiveSelf()) {
        OpenOnClick();
    } else {
        CollectOnClick();
    }
}

// Compares heights with the first active child. Heights of 10, 10.2 and 4 give up, up and down, as
// differences up to 0.5 count as the same line. Once a lower line is found, the children after it
// stay on the down side, so this relies on the children being in line order.
void RewardPopup::SetupTooltipSides() {
    std::optional<float> firstLine;
    bool below = false;
    for (const auto& child : m_rewardParent->Children()) {
        if (!child->IsActiveInHierarchy()) continue;
        const float height = child->Position().y;
        if (!firstLine) firstLine = height;
        below = below || std::abs(height - *firstLine) > 0.5f;
        // Inactive tooltips are included because a closed bubble is inactive and would otherwise
        // miss its side.
        for (const auto& tooltip : child->GetComponentsInChildren<RewardTooltip>(Inactive::Include)) {
            tooltip->SetTooltipToUse(!below);
        }
    }
}
