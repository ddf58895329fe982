/*
 * Takes the player from the end of the boot into the home, and keeps the room, the HUD and pending
 * popups in step with whether this screen is on top. The end of the "Game" phase starts a routine
 * that waits for the room, plays the loading screen out and calls the HUD in. Entering the view
 * separately activates the cats, takes the camera and looks for something to show. Entry, exit,
 * popups and regained focus all pass through ActivateIfThisScreenHasFocus, which keeps the shared
 * focus flag. Cats from gifts are queued by ID until the room can welcome them.
 */
#include "game/sanctuary/SanctuaryScreen.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Heap.h"
#include "engine/base/Statics.h"
#include "engine/camera/VirtualCamera.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IUpsellQueue.h"
#include "game/app/LogID.h"
#include "game/app/QueuedLinks.h"
#include "game/app/TutorialGate.h"
#include "game/app/UpsellHold.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/params/CatProfileParams.h"
#include "game/app/params/EnableNotificationsParams.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/IInboxNews.h"
#include "game/model/VOSKUser.h"
#include "game/model/filter/FilterManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/notifications/NotificationPermissions.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

Resettable<bool> s_hasFocus;
// Holds the answer of the previous TryGrowUpKitten call, which the next call reads, so it has to
// outlast a single entry.
Resettable<bool> s_justLaunchedKittenGrowUp;
Resettable<bool> s_revealing;

}  // namespace

VELMORA_TYPE(SanctuaryScreen)

void SanctuaryScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    FlowManager::Instance()->OnPhaseChangeEnd.Subscribe(this, &SanctuaryScreen::OnPhaseChangeEnd);
    GameContext::Instance()->SanctuaryScreen = this;
    IInboxNews::OnCatRewarded().Subscribe(this, &SanctuaryScreen::OnCatRewarded);
    // Held from creation until the reveal, the exit or the destruction of the screen, whichever
    // comes first. The later resets then find an empty optional and do nothing.
    m_blockInputUntilReady.emplace(false, "SanctuaryScreen: waiting for the sanctuary");
}

void SanctuaryScreen::OnFirstFrame() {
    AudioManager::Instance()->StartMusic();
    AudioManager::Instance()->StartAtmosphere();
}

void SanctuaryScreen::OnDestroy() {
    IInboxNews::OnCatRewarded().Unsubscribe(this);
    m_blockInputUntilReady.reset();
    // A reboot unloads the screen without leaving it.
    *s_hasFocus = false;
    *s_revealing = false;
}

void SanctuaryScreen::OnPhaseChangeEnd(const std::string& phaseName, const std::string&) {
    // Other phases report their end here too, and must not start a reveal.
    if (phaseName != "Game") return;
    FlowManager::Instance()->EnableLoadingScreen(true);
    CoroutineManager::Instance()->StartRoutine(RevealSanctuary());
}

// The flag goes up before the first wait and comes down after the HUD has been called, so
// IsRevealing stays true through all the waits between.
Routine SanctuaryScreen::RevealSanctuary() {
    *s_revealing = true;
    // A notification tapped during the boot opens its screen now.
    co_await QueuedLinks::OpenQueued();
    co_await WaitForSanctuary();
    if (const auto loading = ActiveLoadingScreen()) loading->PlayOutroAnim();
    // The room is the player's as soon as the loading screen begins to fade, which lets touches through; the HUD comes
    // in a second later, and its buttons take taps once it stands.
    const float appearAt = Clock::Time() + 1;
    m_blockInputUntilReady.reset();
    // Measured from the start of the outro: if that was at clock 40, the HUD is called at the
    // first check at 41 or later.
    co_await WaitUntil([appearAt] { return Clock::Time() >= appearAt; });
    // Placed ahead of TriggerAppear, so that its cost does not fall within the HUD's entrance.
    TrimHeap();
    if (Frame()) Frame()->TriggerAppear();
    *s_revealing = false;
}

bool SanctuaryScreen::IsRevealing() {
    return *s_revealing;
}

Routine SanctuaryScreen::WaitForSanctuary() {
    co_await WaitUntil([] {
        // Looked up again at each poll, since the 3D screen may not be registered when the wait
        // begins; a null one counts as not ready.
        const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
        return sanctuary && sanctuary->SanctuaryReady();
    });
}

Routine SanctuaryScreen::WaitForLoadingScreenToClose() {
    // Asking for the "Loading" view as well tells a loading screen that has gone from one that is
    // not there yet. Without a HUD frame the second wait ends at once.
    co_await WaitUntil([] { return FlowManager::Instance()->GetUIScreen("Loading") && !ActiveLoadingScreen(); });
    co_await WaitWhile([] { return Frame() && Frame()->IntroAnimPlaying(); });
}

void SanctuaryScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    const GameContext& context = *GameContext::Instance();
    context.CatSpawnManager->SetAllCatsInSanctuaryActive();
    if (Frame()) Frame()->ChangeSection(FrameSection::Home);
    // Comes after the cats are made active, because it refreshes the hero cat and then asks
    // whether one is active.
    ActivateIfThisScreenHasFocus(true);

    // Taken out of the parameters, as the flow hands the same ones back when the player returns here.
    if (const auto params = ParamsAs<EnterParams>(viewEnterParams); params && params->focusOnCat) {
        StartRoutine(OpenProfile(std::exchange(params->focusOnCat, nullptr)));
    }

    context.FilterManager->ClearLists();
    if (Frame()) {
        Frame()->RefreshCustomizeBadge();
        const auto& definition = static_cast<const Ombrel::FlatFlowManager::UIScreenDefinition&>(*ViewDefinition());
        // With no previous screen the HUD is left to RevealSanctuary, which calls it once the room
        // is ready; on a return from another screen it can appear right away.
        if (definition.PreviousUIScreen) Frame()->TriggerAppear();
    }
    StartRoutine(CheckPopups());
}

void SanctuaryScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    ActivateIfThisScreenHasFocus(false);
    // The wait for the HUD keeps taps off the room behind it; a screen that opens over the home instead, such as a
    // new player's opening, has its own buttons, which must take taps at once.
    m_blockInputUntilReady.reset();
}

// A popup takes the focus without an exit from the view, so the room is given up here and taken
// back in OnFocusRegained rather than in OnViewEnter.
void SanctuaryScreen::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    VOSKUIScreen::OnPopupLaunchedOver(popup);
    ActivateIfThisScreenHasFocus(false);
}

void SanctuaryScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    ActivateIfThisScreenHasFocus(true);
    // Gifts that arrived under a popup were only queued, as OnCatRewarded welcomes them at once
    // only with focus.
    WelcomeRewardedCats();
    if (Frame()) Frame()->RefreshCustomizeBadge();
    AsInterface<IUpsellQueue>(GameContext::Instance()->UpsellQueueManager)->OnSanctuaryFocusRegained();
    // WaitForLoadingScreenToClose polls this flag, so clearing it lets that wait end.
    if (Frame()) Frame()->SetIntroAnimPlaying(false);
}

// The gift names a cat of the table; the player's own is the newest of theirs that has its name and genes.
void SanctuaryScreen::OnCatRewarded(const CatPtr& gift) {
    const VOSKUser* user = VOSKUser::Current();
    if (!gift || !user) return;
    CatPtr newest;
    for (const CatPtr& cat : user->OwnedCats()) {
        if (cat->Name() != gift->Name() || cat->GetGeneIds() != gift->GetGeneIds()) continue;
        // Of several cats with the same name and genes the highest ID wins: between 12 and 31, 31
        // is taken.
        if (!newest || cat->ID() > newest->ID()) newest = cat;
    }
    // Nothing is queued without a match, and an ID that is still waiting is not queued twice.
    if (!newest || std::ranges::find(m_rewardedCats, newest->ID()) != m_rewardedCats.end()) return;
    Log::Info(LogID::UI, "Gift cat {0} ({1}) comes home", newest->Name(), newest->ID());
    m_rewardedCats.push_back(newest->ID());
    if (HasFocus()) WelcomeRewardedCats();
}

// While the room is not ready the list is left alone, and its IDs wait for the next reward or
// regained focus. Swapping in an empty list before the loop welcomes each entry once, and keeps a
// gift that arrives meanwhile out of the list being walked.
void SanctuaryScreen::WelcomeRewardedCats() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    if (!sanctuary || !sanctuary->SanctuaryReady()) return;
    for (const int id : std::exchange(m_rewardedCats, {})) sanctuary->WelcomeCat(VOSKUser::Current()->GetCat(id));
}

bool SanctuaryScreen::HasFocus() {
    return *s_hasFocus;
}

void SanctuaryScreen::ActivateIfThisScreenHasFocus(bool activeState) {
    *s_hasFocus = activeState;
    if (Frame()) Frame()->SetSettingsButtonActive(activeState);

    const GameContext& context = *GameContext::Instance();
    // The flag and the settings button have changed by now; the camera work needs a loaded room
    // and is skipped without one.
    if (!context.Sanctuary3DScreen || !context.RoomManager || !context.RoomManager->CurrentRoom()) return;
    if (activeState) {
        context.RoomManager->SwapCamera(RoomManager::CameraType::DEFAULT);
        context.CatSpawnManager->RefreshHeroCat();
    } else {
        context.RoomManager->SanctuaryDefaultVCam()->Object().SetActive(false);
    }
    // Read after RefreshHeroCat, so the override follows the refreshed state. Without focus it is
    // off, whatever the cat.
    context.Sanctuary3DScreen->EnableHeroCamPostProcessOverride(activeState &&
                                                                context.CatSpawnManager->HeroCatActive());
}

Routine SanctuaryScreen::OpenProfile(CatPtr cat) {
    // OnViewEnter starts this routine, possibly in mid-transition, so the trigger waits until the
    // flow has settled on this screen.
    co_await WaitUntil([this] {
        return FlowManager::Instance()->CurrentView().Get() == this && !FlowManager::Instance()->IsTransitioning();
    });
    if (!cat) co_return;
    auto params = std::make_shared<CatProfileParams>();
    params->SelectedCatID = cat->ID();
    params->SkipIntroAnimation = true;
    Trigger("GoToCatProfilePopup", params);
}

// Shows one thing at most, in order of priority: a grown kitten, then news, then the request for
// notifications. A queued upsell, or a hold on upsells, ends the check before the last two.
Routine SanctuaryScreen::CheckPopups() {
    if (FlowManager::Instance()->IsTransitioning()) {
        Log::Info(LogID::UI, "FlowManager is transitioning. Waiting until it's finished");
        co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    }
    if (TryGrowUpKitten()) co_return;
    const auto queue = AsInterface<IUpsellQueue>(GameContext::Instance()->UpsellQueueManager);
    if (queue->QueueCount() > 0 || !UpsellHold::CanTriggerUpsell()) co_return;
    // A new player meets the news once the first steps are done, not over the guide's welcome.
    const auto inbox = AsInterface<IInboxNews>(GameContext::Instance()->InboxManager);
    if (TutorialGate::IsFlowComplete() && inbox && inbox->HasUnseenNewsPage()) {
        Log::Info(LogID::INBOX, "Unseen news pages: opening them");
        Trigger("WhatsNewPopup");
        co_return;
    }
    if (ShouldAskForNotifications()) {
        // The user needs no check here, since ShouldAskForNotifications is true only when there is
        // one. The last owned cat goes along, or null if there are none.
        const auto& cats = VOSKUser::Current()->OwnedCats();
        Trigger("GoToEnableNotificationsScreen",
                std::make_shared<EnableNotificationsParams>(cats.empty() ? nullptr : cats.back()));
    }
}

bool SanctuaryScreen::ShouldAskForNotifications() {
    if (Ombrel::Notifications::NotificationPermissions::Instance()->HasAsked()) return false;
    const VOSKUser* user = VOSKUser::Current();
    const auto breeding = user ? user->Energy().GetEnergyState(EnergyType::Breeding) : nullptr;
    if (!breeding) return false;
    // Brought up to date first, so that the comparison does not use a stale amount. A missing user
    // or energy state has already answered no.
    breeding->RefreshAmount();
    return breeding->Amount <= 0;
}

// With a kitten ready at each entry the answers run true, false, true; on the second call the
// short circuit skips CheckKittens altogether.
bool SanctuaryScreen::TryGrowUpKitten() {
    // Never on two entries in a row, so that a large litter does not keep everything else from being shown.
    *s_justLaunchedKittenGrowUp =
        !*s_justLaunchedKittenGrowUp && VOSKUser::Current() && VOSKUser::Current()->CheckKittens();
    return *s_justLaunchedKittenGrowUp;
}
