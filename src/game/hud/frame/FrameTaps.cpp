/*
 * Turns taps on the HUD's frame into navigation. DescribeTaps registers the handlers by name; a
 * handler checks where needed whether the tap should count, raises events for listeners, and then
 * usually fires a flow trigger. Section changes go through LeaveFor, which starts the outro first,
 * while popups and hubs use Trigger alone. The nursery and the store may have to wait for a
 * service call, so they run as routines behind an in-progress flag that keeps a second tap from
 * starting another.
 */
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/PopulationPopupParams.h"
#include "game/app/params/RefillEnergyParams.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/IMissions.h"
#include "game/model/IRunningEvents.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/ILimitedSlots.h"
#include "lib/ui/flow/FlowManager.h"

using namespace VOSK::Online;

namespace {

bool IsOnScreen(std::string_view viewName) {
    const auto screen = FlowManager::Instance()->CurrentScreen();
    return screen && screen->ViewName() == viewName;
}

}  // namespace

void FrameScreen::DescribeTaps(Type<FrameScreen>& type) {
    type.Method("OnHomeSectionClick", &FrameScreen::OnHomeSectionClick)
        .Method("OnHomeClick", &FrameScreen::OnHomeClick)
        .Method("BreedingStallsOnClick", &FrameScreen::BreedingStallsOnClick)
        .Method("OnPhotoFlowClick", &FrameScreen::OnPhotoFlowClick)
        .Method("OnPhotoToggleClick", &FrameScreen::OnPhotoToggleClick)
        .Method("OnVelmoraClick", &FrameScreen::OnVelmoraClick)
        .Method("OnSocialFeedClick", &FrameScreen::OnSocialFeedClick)
        .Method("GoToSagaMap", &FrameScreen::GoToSagaMap)
        .Method("GoToInventory", &FrameScreen::GoToInventory)
        .Method("GoToEvents", &FrameScreen::GoToEvents)
        .Method("PlayOnClick", &FrameScreen::PlayOnClick)
        .Method("OnPlayerProfileClicked", &FrameScreen::OnPlayerProfileClicked)
        .Method("OnCatPopulationClick", &FrameScreen::OnCatPopulationClick)
        .Method("OnStorageButtonClick", &FrameScreen::OnStorageButtonClick)
        .Method("OnStoreClick", &FrameScreen::OnStoreClick)
        .Method("OnExitStoreClick", &FrameScreen::OnExitStoreClick)
        .Method("OnMissionsButtonClick", &FrameScreen::OnMissionsButtonClick)
        .Method("BuyPhotoEnergyOnClick", &FrameScreen::BuyPhotoEnergyOnClick)
        .Method("DisableScreenSaverOnClick", &FrameScreen::DisableScreenSaverOnClick)
        .Method("ClaimEventRewards", &FrameScreen::ClaimEventRewards)
        .Method("OnDailyLoginClick", &FrameScreen::OnDailyLoginClick)
        .Method("OnWhatsNewClick", &FrameScreen::OnWhatsNewClick);
}

void FrameScreen::LeaveFor(const std::string& trigger) {
    PlayOutroAnim();
    Trigger(trigger);
}

void FrameScreen::OnHomeSectionClick(bool on) {
    // Calls with on false and taps on the section already current end here, before the event is
    // raised or the outro starts.
    if (!on || m_currentSection == Section::Home) return;
    OnNavButtonClicked().Raise(Section::Home);
    LeaveFor("GoToSanctuary");
}

void FrameScreen::OnHomeClick() {
    FlowManager& flow = *FlowManager::Instance();
    // With a popup over the sanctuary, going home means closing what lies on top, as the screen
    // underneath is already the right one. In other cases the flow has to be triggered.
    if (IsOnScreen("SanctuaryScreen") && flow.GetTopMostPopup()) {
        flow.CloseAllPopups();
    } else {
        flow.Trigger("GoToSanctuary");
    }
}

void FrameScreen::BreedingStallsOnClick(bool on) {
    if (!on || m_currentSection == Section::Breeding) return;
    OnNavButtonClicked().Raise(Section::Breeding);
    // exchange sets the flag and returns its old value in one step, so the first tap starts the
    // routine, and another tap before OpenNursery clears the flag does not.
    if (!std::exchange(m_nurseryRefreshInProgress, true)) StartRoutine(OpenNursery());
}

Routine FrameScreen::OpenNursery() {
    if (VOSKUser::Current()->CheckForExpiredGuestCats()) {
        // Input stays blocked until this object is destroyed at the closing brace, which is after
        // the cleanup has finished and before the outro starts.
        const EnableInputScope blockInput(false, "FrameScreen: OpenNursery", true);
        co_await GetService<VOSKGuestCatService>()->CleanupGuestCats();
    }
    // Cleared before leaving, so that a later tap can start the routine again.
    m_nurseryRefreshInProgress = false;
    LeaveFor("GoToNursery");
}

// Both photo handlers share this test. It turns away a tap during a flow transition or the outro,
// which could otherwise ask for the photo screen a second time.
bool FrameScreen::AcceptsPhotoTap(bool on) const {
    return on && !FlowManager::Instance()->IsTransitioning() && !m_outroAnimPlaying &&
           m_currentSection != Section::PhotoMode && !IsOnScreen("PhotoSpotSelectScreen");
}

void FrameScreen::OnPhotoFlowClick(bool on) {
    if (!AcceptsPhotoTap(on)) return;
    // The player's own photo, at a spot of their choice: the task played last, or the one that the social feed shows,
    // would otherwise come back as its requirement, with tags that nothing on the way asks for.
    if (const auto requirements = AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager)) {
        requirements->ClearRequirements();
    }
    OpenPhotoSection();
}

// Keeps the current photo requirements, unlike OnPhotoFlowClick, which clears them before opening
// the same section.
void FrameScreen::OnPhotoToggleClick(bool on) {
    if (AcceptsPhotoTap(on)) OpenPhotoSection();
}

void FrameScreen::OpenPhotoSection() {
    OnNavButtonClicked().Raise(Section::PhotoMode);
    OnPhotoButtonPressed().Raise("Frame");
    LeaveFor("PhotoSpotSelectScreen");
}

void FrameScreen::OnVelmoraClick(bool on) {
    if (on) LeaveFor("GoToPhotoFeed");
}

void FrameScreen::OnSocialFeedClick(bool on) {
    if (on) LeaveFor("SocialFeed");
}

void FrameScreen::ClaimEventRewards() {
    const auto schedule = AsInterface<IRunningEvents>(GameContext::Instance()->ScheduledEventManager);
    if (schedule && schedule->LeaderboardRewardWaits()) schedule->ClaimLeaderboardReward();
}

void FrameScreen::OnDailyLoginClick() {
    Trigger("DailyLoginPopup");
}

void FrameScreen::OnWhatsNewClick() {
    Trigger("WhatsNewPopup");
}

void FrameScreen::GoToEvents() {
    const auto schedule = AsInterface<IRunningEvents>(GameContext::Instance()->ScheduledEventManager);
    // Without a schedule manager, or with one that has no season, the tap leads to the PvP hub.
    Trigger(schedule && schedule->Season() ? "GoToEventHub" : "GoToPvPHub");
}

void FrameScreen::OnPlayerProfileClicked() {
    Trigger("GoToEditProfile");
}

void FrameScreen::OnCatPopulationClick() {
    // ApplyFrameState switches this part by PopLimitButtonInteractable, so this check is what
    // makes the tap do nothing while that flag is off.
    if (!Part(FramePart::PopLimitButton)->IsActiveSelf()) return;
    const auto population = std::make_shared<PopulationPopupParams>();
    population->LaunchContext = "Frame";
    Trigger("GoToPopulationPopup", population);
}

void FrameScreen::OnStorageButtonClick() {
    if (m_storagePopupInteractable) SetPartActive(FramePart::PopLimitObject, false);
}

void FrameScreen::OnStoreClick() {
    if (!std::exchange(m_storeRefreshInProgress, true)) StartRoutine(OpenStore());
}

Routine FrameScreen::OpenStore() {
    // The slots are fetched only while there are none yet, or theirs have expired.
    if (const auto slots = AsInterface<ILimitedSlots>(GameContext::Instance()->FOMOManager);
        slots && slots->NeedsRefresh()) {
        const EnableInputScope blockInput(false, "FrameScreen: OpenStore", true, 0);
        co_await GetService<VOSKFOMOService>()->Refresh();
    } else {
        // With nothing to fetch the routine still gives up one frame, so on both paths the trigger
        // comes after a co_await.
        co_await NextFrame();
    }
    m_storeRefreshInProgress = false;
    Trigger("GoToStore");
    OnStoreOpened.Raise();
}

void FrameScreen::OnExitStoreClick() {
    const std::string topPopup = FlowManager::Instance()->GetTopmostPopupName();
    // ClosePopup is given no name, so the top popup is checked first; otherwise a different popup
    // lying over the store could be closed.
    if (topPopup == "StorePopup") {
        FlowManager::Instance()->ClosePopup();
    } else if (topPopup.empty()) {
        Log::Error(LogID::UI, "Trying to exit the store from frame but store is not active");
    } else {
        Log::Error(LogID::UI, "Trying to exit the store from frame but store is not the top popup. Top popup is {0}",
                   topPopup);
    }
}

void FrameScreen::OnMissionsButtonClick() {
    if (const auto missions = AsInterface<IMissions>(GameContext::Instance()->MissionManager))
        missions->CheckMissions();
    Trigger("GoToMissions");
}

void FrameScreen::BuyPhotoEnergyOnClick() {
    Trigger("RefillEnergy", std::make_shared<RefillEnergyParams>(EnergyType::Photo));
}
