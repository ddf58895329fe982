/*
 * Draws the player's level, followers and progress on the HUD and turns a rise in level into a
 * coroutine flow. OnUserXPUpdated compares the user with the values last seen and either draws at
 * once through SetLevel or starts ShowProgLevelUpRoutine, which waits out conversations and the
 * hold before ClaimRewardRoutine asks for the popup. Meanwhile XP refreshes, currency refreshes
 * and upsells are held, and the end of the routine releases them. The hold and the flow's events
 * live in one static record, so they can be reached without a widget.
 */
#include "game/progression/level/UserXPComponent.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/LogID.h"
#include "game/app/helpers/ProgressBar.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/presentation/UserTierUISettings.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/profile/ProfilePhoto.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/progression/level/ProgLevelUpPopup.h"
#include "game/rewards/UpsellQueueManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(UserLevelTierPopulator)
VELMORA_TYPE(UserXPComponent)

namespace {

struct LevelUpHold {
    bool blocked = false;
    bool scheduled = false;
    Event<> started, ended;
};
Resettable<LevelUpHold> s_hold;

// Null while there is no frame. The level-up routine asks again after its waits instead of keeping
// the pointer, since the HUD may have changed by then.
FrameScreen* Hud() {
    const auto& frame = GameContext::Instance()->Frame;
    return frame ? &*frame : nullptr;
}

}  // namespace

bool UserXPComponent::ProgLevelPopupBlocked() {
    return s_hold->blocked;
}

void UserXPComponent::SetProgLevelPopupBlocked(bool blocked) {
    s_hold->blocked = blocked;
}

bool UserXPComponent::LevelupFlowScheduled() {
    return s_hold->scheduled;
}

Event<>& UserXPComponent::OnLevelUpFlowStarted() {
    return s_hold->started;
}

Event<>& UserXPComponent::OnLevelUpFlowEnded() {
    return s_hold->ended;
}

void UserLevelTierPopulator::Describe(Type<UserLevelTierPopulator>& type) {
    type.Required("levelText", &UserLevelTierPopulator::m_levelText)
        .Required("backingImage", &UserLevelTierPopulator::m_backingImage)
        .Optional("fancySprite", &UserLevelTierPopulator::m_fancySprite);
}

void UserLevelTierPopulator::Init(int level) {
    // The tier only picks the background; the number drawn is the level itself.
    const int tier = BalancingManager::Get<UserXPRequiredBalancingData>().GetUserTier(level).Tier;
    const UserTierUISettings& looks = GameContext::Instance()->VOSKUserManager->UserTierUISettings();
    m_levelText->SetNumbers("{0:N0}", {level});
    m_backingImage->LoadSprite(looks.GetTierBGSprite(tier, m_fancySprite));
}

void UserXPComponent::Describe(Type<UserXPComponent>& type) {
    type.Required("levelText", &UserXPComponent::m_levelText)
        .Required("xpBar", &UserXPComponent::m_xpBar)
        .Optional("tierBadge", &UserXPComponent::m_tierBadge)
        .Required("profileImage", &UserXPComponent::m_profileImage)
        .Optional("gainedAnimUI", &UserXPComponent::m_gainedAnimUI)
        .Optional("gainedAnimAmountText", &UserXPComponent::m_gainedAnimAmountText);
}

// Compares with what is on screen, not with the m_previous fields, so it stays true during a
// level-up flow until SetLevel draws the new values. Without a user there is nothing to draw.
bool UserXPComponent::NeedsRefreshing() const {
    const VOSKUser* user = VOSKUser::Current();
    return user && (m_xpAmountShown != user->UserXPTowardsNextLevel() || m_levelShown != user->UserLevel());
}

void UserXPComponent::OnUserXPUpdated() {
    FrameScreen* hud = Hud();
    const VOSKUser* user = VOSKUser::Current();
    // Both early exits come before the holds below, so leaving here changes neither the currency
    // refresh nor the upsells.
    if ((hud && hud->PauseXPRefresh()) || !user) return;
    if (BalancingManager::Get<UserXPRequiredBalancingData>().Data().empty()) return;
    if (hud) hud->SetPauseCurrencyRefresh(true);
    UpsellQueueManager::SetCanTriggerUpsell(false);

    const int level = user->UserLevel();
    const int xp = user->UserXPTowardsNextLevel();
    // A previous value of -1 means nothing was drawn yet: the first update only shows the level
    // and celebrates nothing. A widget without the gained animation also takes the plain path
    // below, even when the level rose.
    if (m_previousXPShown != -1 && m_gainedAnimUI && NeedsRefreshing()) {
        CoroutineManager::Instance()->StartRoutine(HideGainedAfterDelay());
        if (m_previousLevelShown < level) {
            // The old level goes in by value, before m_previousLevelShown is overwritten. From 4
            // to 6 there is one flow, started with 4.
            CoroutineManager::Instance()->StartRoutine(ShowProgLevelUpRoutine(m_previousLevelShown));
            ANXTracking::SendAttributionEvent("progression_level_" + std::to_string(level));
            m_previousXPShown = xp;
            m_previousLevelShown = level;
            // The widget goes on showing the old level until the popup has been seen.
            if (hud) hud->SetPauseXPRefresh(true);
            // Leaves the currency refresh paused and upsells off on purpose;
            // ShowProgLevelUpRoutine undoes both once the popup is done.
            return;
        }
    }
    m_previousXPShown = xp;
    m_previousLevelShown = level;
    SetLevel(level, xp);
    UpsellQueueManager::SetCanTriggerUpsell(true);
    if (hud) hud->SetPauseCurrencyRefresh(false);
}

void UserXPComponent::ShowToast(int xpEarned) {
    if (xpEarned == 0 || !m_gainedAnimUI) return;
    if (m_gainedAnimAmountText) m_gainedAnimAmountText->SetNumbers("+{0:N0}", {xpEarned});
    // Switched off first so that the object is enabled afresh even if an earlier toast is still
    // up.
    m_gainedAnimUI->SetActive(false);
    m_gainedAnimUI->SetActive(true);
}

Routine UserXPComponent::HideGainedAfterDelay() {
    co_await WaitSeconds(2.5f);
    if (m_gainedAnimUI) m_gainedAnimUI->SetActive(false);
}

bool UserXPComponent::IsLevelUpPopupOpen() {
    const auto flow = VoskFlowManager::Instance();
    return flow && flow->IsPopupOpenInStack("ProgLevelUpPopup");
}

Routine UserXPComponent::ShowProgLevelUpRoutine(int oldLevel) {
    co_await WaitWhile([] { return IConversations::InPersonOpen(); });
    OnLevelUpFlowStarted().Raise();
    if (ProgLevelPopupBlocked()) {
        // Stays set a little beyond the hold: ClaimRewardRoutine clears it after its attempts to
        // open the popup.
        s_hold->scheduled = true;
        co_await WaitUntil([] { return !ProgLevelPopupBlocked(); });
    }
    {
        // The inner block ends this input lock after the one-second pause, before
        // ClaimRewardRoutine takes its own.
        const EnableInputScope settle(false, "Level up: settle");
        co_await WaitSeconds(1);
    }
    // Set again after the waits: without a HUD no XP pause applies, so another update may have
    // turned upsells back on.
    UpsellQueueManager::SetCanTriggerUpsell(false);
    const VOSKUser* user = VOSKUser::Current();
    // The new level is read only now, so levels gained during the waits count towards the same
    // popup.
    co_await ClaimRewardRoutine(oldLevel, user ? user->UserLevel() : oldLevel);

    OnLevelUpFlowEnded().Raise();
    if (FrameScreen* hud = Hud()) {
        // The pauses are lifted before the widget and the currencies are brought up to date, so
        // later changes reach the HUD again.
        hud->SetPauseXPRefresh(false);
        hud->SetPauseCurrencyRefresh(false);
        Refresh();
        hud->RefreshCurrencies();
    }
    UpsellQueueManager::SetCanTriggerUpsell(true);
    if (const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen) sanctuary->RespawnSanctuary();
}

Routine UserXPComponent::ClaimRewardRoutine(int oldLevel, int newLevel) {
    Log::Info(LogID::UI, "[ProgLevelUpPopup] Claiming Rewards from level {0} to level {1}", oldLevel, newLevel);
    // Held until the routine returns, so input is off while the popup is being requested and again
    // after it closes.
    const EnableInputScope parse(false, "ProgLevelUpPopup: Parse Request");
    // A trigger fired while another screen or popup is on its way in is ignored, so the popup is asked for once the
    // flow is still, and again if it did not come; a flow that never takes it gives the input back and goes on.
    for (int attempt = 0; attempt < 3 && !IsLevelUpPopupOpen(); ++attempt) {
        co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
        FlowManager::Instance()->Trigger(
            "ProgLevelUpPopup", std::make_shared<ProgLevelUpPopup::ProgLevelUpPopupParams>(oldLevel, newLevel));
        co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    }
    s_hold->scheduled = false;
    if (!IsLevelUpPopupOpen()) Log::Warning(LogID::UI, "[ProgLevelUpPopup] The flow took no level-up popup");
    if (IsLevelUpPopupOpen()) {
        // Nested in the lock above, this gives input back for as long as the popup is open.
        const EnableInputScope launch(true, "Launch ProgLevelUpPopup");
        co_await WaitWhile([] { return IsLevelUpPopupOpen(); });
    }
    // With a current user, Refresh replaces this at once with the real level and xp; without one,
    // the new level with an empty bar remains.
    SetLevel(newLevel, 0);
    Refresh();
    Log::Info(LogID::UI, "[ProgLevelUpPopup] Finished claiming Reward at level {0}", newLevel);
}

void UserXPComponent::Refresh() {
    if (const VOSKUser* user = VOSKUser::Current()) SetLevel(user->UserLevel(), user->UserXPTowardsNextLevel());
}

void UserXPComponent::SetLevel(int level, int xp) {
    const auto& levels = BalancingManager::Get<UserXPRequiredBalancingData>();
    // Followers are the level's running total plus the xp gained since: with a total of 1,000 and
    // 250 xp, 1,250 goes to the formatter.
    const auto [format, followers] = Utils::ShortFollowers(levels.ConvertLevelToTotalFollowers(level) + xp);
    m_levelText->SetNumbers(format, {followers});

    // The bar measures xp against the next level's row, not this one's: 100 xp of 400 required
    // fills a quarter. There is no such row past the last level, which gives 0.
    const auto next = levels.GetDataForLevel(level + 1);
    const auto required = static_cast<float>(next ? next->XpRequired : 0);
    // At the top level the bar stays empty.
    m_xpBar->SetProgress(required > 0 ? Maths::InverseLerp(0, required, static_cast<float>(xp)) : 0);
    if (m_tierBadge) m_tierBadge->Init(level);
    // Brings both pairs back in step. They differ only during a level-up flow, when the previous
    // values have moved on but the shown ones are still old.
    m_previousXPShown = m_xpAmountShown = xp;
    m_previousLevelShown = m_levelShown = level;
}

void UserXPComponent::RefreshProfileIcon() {
    if (const VOSKUser* user = VOSKUser::Current()) m_profileImage->SetProfileIcon(user->SocialProfileIconIndex());
}
