/*
 * Keeps the stalls in step with server messages, sends the breeding requests and leads the player
 * through collecting a kitten. Stall records arrive through the message handlers, which load them
 * into shared BreedingStall objects; the request routines wait for the reply and then read those
 * same objects. ReadyCheck polls the stalls and announces a finished breed, with BreedEndProcessed
 * marking what has been announced. CollectRoutine works hand in hand with the reveal screen
 * through the flags of one shared parameter object.
 */
#include "game/breeding/BreedingManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/NameManager.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/breeding/NurseryScreen.h"
#include "game/breeding/ParentSelectionScreen.h"
#include "game/breeding/RateGameScreen.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "game/model/cats/CatRevealParams.h"
#include "game/model/timers/SkippableTimer.h"
#include "game/progression/missions/MissionDeepLinkManager.h"
#include "game/rewards/UpsellQueueManager.h"
#include "lib/ui/flow/FlowManager.h"

using namespace VOSK::Online;

VELMORA_TYPE(BreedingManager)

namespace {

constexpr float ReadyCheckSeconds = 0.25f;
/// From this player level a collection ends with the offer of cat experience.
constexpr int CatXPOfferLevel = 4;
// Compared with the topmost popup's name, both to see the offer arrive and to see it close.
constexpr std::string_view CatXPPopup = "CatXPUpsellPopup";
constexpr CurrencyType BreedingCurrency = CurrencyType::BreedingCurrency;

FlowManager& Flow() {
    return *FlowManager::Instance();
}

/// A breeding objective leads to the first stall: its nursery while it breeds, else the parent selection.
MissionDeepLinkManager::ObjectiveLink BreedObjectiveLink(const Objective& /*objective*/) {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const BreedingStallPtr stall =
        breeding && !breeding->BreedingStalls().empty() ? breeding->BreedingStalls().front() : nullptr;
    // A player without a stall has nothing to breed in yet: the parent selection says so.
    ViewParams params = std::make_shared<ParentSelectionScreen::BreedingSelectionParams>(
        stall, ParentSelectionScreen::PreviousScreen::Missions, nullptr);
    if (stall && stall->BreedInProgress()) return {"GoToNursery", "NurseryScreen", std::move(params)};
    return {"DeeplinkToBreedSelect", "BreedingSelect", std::move(params)};
}

// The comma expression registers the link while statics are initialised and gives the constant its
// value.
[[maybe_unused]] const bool s_breedLink =
    (MissionDeepLinkManager::RegisterObjectiveLink(ObjectiveType::breed, BreedObjectiveLink), true);

}  // namespace

void BreedingManager::OnCreate() {
    GameContext::Instance()->BreedingManager = this;
    SkippableTimer::RegisterSkipSender(SkipTimerTypes::Breeding, this, [this](int id, SkipTimerModes mode, int watch) {
        SkipBreedingTimer(id, mode, watch);
    });
    // The player model's cats and the rehoming rules ask about stalls from the first login on.
    MessageDispatcher::Instance()->AddMessageHandler("breeding_stall_list", this, &BreedingManager::OnStallsReceived);
    // Single records and lists end in the same OnStallReceived, so both follow the same announcing
    // rules.
    MessageDispatcher::Instance()->AddMessageHandler("breeding_stall", this, &BreedingManager::OnStallReceived);
    MessageDispatcher::Instance()->AddMessageObjectHandler("show_rate_game_nuf", this,
                                                           [this](const Json& show) { OnRateGameReceived(show); });
}

void BreedingManager::OnFirstFrame() {
    m_rateGamePriority = BalancingSettings::Current().UpsellQueuePrioritySettings.RateGamePriority;
    StartRoutine(ReadyCheck());
}

void BreedingManager::OnStallsReceived(const Json::Array& stalls) {
    Log::Info(LogID::BREEDING, "OnBreedingStallsReceived");
    // The list adds and updates only: a stall that it leaves out stays in m_stalls until
    // ClearBreedingStalls.
    for (const Json& stall : stalls) {
        if (stall.IsObject()) OnStallReceived(stall.AsObject());
    }
}

void BreedingManager::OnStallReceived(const Json::Object& record) {
    const int id = record["id"].IntOr(-1);
    Log::Info(LogID::BREEDING, "UpdateStall - {0}", id);
    BreedingStallPtr stall = FindStall(id);
    // A known stall is loaded in place, so everyone who holds its pointer, a waiting
    // CollectRoutine included, sees the new state.
    if (!stall) stall = m_stalls.emplace_back(std::make_shared<BreedingStall>());
    stall->Load(record);
    // Every load clears the mark, so a stall that is still ready is announced again after a
    // refresh.
    stall->BreedEndProcessed = false;
    OnStallUpdated.Raise(stall);
    if (stall->BreedReadyToCollect()) {
        // Marked before the event, so that neither a handler nor the next ReadyCheck announces the
        // same load twice.
        stall->BreedEndProcessed = true;
        OnBreedReadyToCollect.Raise();
    }
}

BreedingStallPtr BreedingManager::FindStall(int stallID) const {
    const auto found = std::ranges::find(m_stalls, stallID, &BreedingStall::ID);
    return found == m_stalls.end() ? nullptr : *found;
}

BreedingStallPtr BreedingManager::GetFirstBreedingStall(bool free) const {
    const auto found =
        std::ranges::find_if(m_stalls, [&](const auto& stall) { return stall->BreedInProgress() != free; });
    return found == m_stalls.end() ? nullptr : *found;
}

bool BreedingManager::IsBreeding(int catID) const {
    return std::ranges::any_of(m_stalls, [=](const BreedingStallPtr& stall) {
        // A cat counts only while the breed runs; parent ids left on an idle stall do not make it
        // busy.
        return stall->BreedInProgress() && (stall->MotherCatID() == catID || stall->FatherCatID() == catID);
    });
}

bool BreedingManager::BreedingStallFree() const {
    return GetFirstBreedingStall(true) != nullptr;
}

bool BreedingManager::CanBreed() const {
    if (!BreedingStallFree()) return false;
    const VOSKUser* user = VOSKUser::Current();
    if (!user) return false;
    // Either means is enough: no tickets and one energy passes, as does one ticket without any
    // energy.
    if (user->Wallet() && user->Wallet()->Get(BreedingCurrency) > 0) return true;
    const auto energy = user->Energy().GetEnergyState(EnergyType::Breeding);
    return energy && energy->Amount > 0;
}

bool BreedingManager::BreedReadyToCollect() const {
    // Reads the stalls afresh and leaves BreedEndProcessed alone, so asking here never uses up the
    // announcement.
    const bool ready = std::ranges::any_of(m_stalls, &BreedingStall::BreedReadyToCollect);
    if (ready && GameContext::Instance()->Nursery3D) GameContext::Instance()->Nursery3D->ShowSkipTimerUI(false);
    return ready;
}

Routine BreedingManager::ReadyCheck() {
    for (;;) {
        co_await WaitSeconds(ReadyCheckSeconds);
        // Walks a copy, because a handler of the event may add or clear stalls, which would
        // invalidate iterators into m_stalls. The shared pointers in the copy also keep each stall
        // alive for the round.
        for (const BreedingStallPtr& stall : std::vector(m_stalls)) {
            // Without the mark a waiting litter would be announced four times a second.
            if (!stall->BreedReadyToCollect() || stall->BreedEndProcessed) continue;
            stall->BreedEndProcessed = true;
            OnBreedReadyToCollect.Raise();
        }
    }
}

void BreedingManager::CacheParentsForANX(int motherID, int fatherID) {
    const VOSKUser* user = VOSKUser::Current();
    if (!user) return;
    ANXTracking::BreedingDataCache& cache = ANXTracking::CachedBreedingData();
    const auto keep = [user](int id, std::shared_ptr<const CatData>& data, std::shared_ptr<const GuestCatData>& guest) {
        const CatPtr cat = user->GetCat(id);
        // Returning here keeps the earlier entry instead of overwriting it with null.
        if (!cat) return;
        data = cat;
        if (auto stay = cat->GuestData()) guest = std::move(stay);
    };
    keep(motherID, cache.MotherData, cache.MotherGuestData);
    keep(fatherID, cache.FatherData, cache.FatherGuestData);
}

AsyncOperationPtr<bool> BreedingManager::StartBreed(int stallID, int motherID, int fatherID,
                                                    std::vector<int> modifierIDs, bool freeEnergyBreed) {
    // Before the request: its reply may send a visiting parent away.
    CacheParentsForANX(motherID, fatherID);
    // The service gets the modifiers before they are moved into the routine; the other way round
    // it would be handed an empty list.
    auto request =
        GetService<VOSKBreedingService>()->StartBreed(stallID, motherID, fatherID, modifierIDs, freeEnergyBreed);
    // The routine and the caller share one operation, so the caller can wait for the result while
    // the routine raises the event.
    StartRoutine(BreedRoutine(request, stallID, std::move(modifierIDs)));
    return request;
}

Routine BreedingManager::BreedRoutine(AsyncOperationPtr<bool> request, int stallID, std::vector<int> modifierIDs) {
    // Lives in the coroutine's frame, so input comes back at each co_return and, on success, only
    // after the event's handlers have run.
    const EnableInputScope blockInput(false, "Breeding Manager: StartBreed", true);
    if (!co_await request) co_return;
    const BreedingStallPtr stall = FindStall(stallID);
    // A successful reply alone is not enough: the litter id must have reached the stall, since
    // handlers of the event are given it. -1 stands for no litter.
    if (!stall || stall->FirstLitterID() == -1) {
        Log::Error(LogID::BREEDING, "Breed started in stall {0}, but the server sent no litter for it", stallID);
        co_return;
    }
    OnBreedStarted.Raise(stall->MotherCatID(), stall->FatherCatID(), stall->FirstLitterID(), modifierIDs);
}

AsyncOperationPtr<bool> BreedingManager::RerollLitter(int stallID, std::vector<int> modifierIDs) {
    // As in StartBreed, the request is made before the modifiers are moved away.
    auto request = GetService<VOSKBreedingService>()->RerollLitter(stallID, modifierIDs);
    StartRoutine(RerollRoutine(request, stallID, std::move(modifierIDs)));
    return request;
}

Routine BreedingManager::RerollRoutine(AsyncOperationPtr<bool> request, int stallID, std::vector<int> modifierIDs) {
    const EnableInputScope blockInput(false, "Breeding Manager: RerollLitter", true);
    if (!co_await request) co_return;
    const BreedingStallPtr stall = FindStall(stallID);
    if (!stall || stall->FirstLitterID() == -1) {
        Log::Error(LogID::BREEDING, "Litter rerolled in stall {0}, but the server sent no litter for it", stallID);
        co_return;
    }
    OnRerollLitter.Raise(stall->FirstLitterID(), modifierIDs);
}

void BreedingManager::SkipBreedingTimer(int stallID, SkipTimerModes mode, int watchIndex) {
    if (stallID == -1) {
        Log::Error(LogID::UI, "Invalid breedingStallID params set on Skip Timer, unable to skip");
        return;
    }
    // No operation is handed back: callers learn of a success from OnSkippedBreedTimer, and a
    // refused skip raises nothing.
    StartRoutine(SkipRoutine(GetService<VOSKBreedingService>()->SkipBreedingTimer(stallID, mode, watchIndex)));
}

Routine BreedingManager::SkipRoutine(AsyncOperationPtr<bool> request) {
    const EnableInputScope blockInput(false, "Breeding Manager: Skip Breeding Timer", true);
    if (co_await request) OnSkippedBreedTimer.Raise();
}

void BreedingManager::RefreshBreedingStalls() {
    // Returns no stalls; they change when the message handlers load what the server sends.
    CoroutineManager::Instance()->RunBlockingOperation(GetService<VOSKBreedingService>()->GetBreedingStalls());
}

void BreedingManager::GetBreedingStall(int stallID) {
    CoroutineManager::Instance()->RunBlockingOperation(GetService<VOSKBreedingService>()->GetBreedingStall(stallID));
}

void BreedingManager::SelectCatFromLitter(BreedingStallPtr stall) {
    // CollectRoutine uses the pointer without a check, so null has to stop here.
    if (!stall) {
        Log::Error(LogID::BREEDING, "No stall to collect a kitten from");
        return;
    }
    StartRoutine(CollectRoutine(std::move(stall)));
}

namespace {

void ReenterNursery() {
    // Runs the nursery's entry by hand so that it shows the current stall; without a nursery
    // screen nothing happens.
    if (const auto& nursery = GameContext::Instance()->NurseryScreen) nursery->OnViewEnter(nullptr);
}

}  // namespace

// The stall is taken by value, so it outlives a ClearBreedingStalls during the many waits. Each
// braced block holds input for one stage and gives it back at its end; the gaps between the blocks
// are where the player acts.
Routine BreedingManager::CollectRoutine(BreedingStallPtr stall) {
    std::shared_ptr<CatRevealScreenParams> reveal;
    int motherID = -1, fatherID = -1, selectedID = -1;
    {
        const EnableInputScope fetching(false, "Breeding Manager: Select cat from litter", true);
        const bool fetched = co_await GetService<VOSKBreedingService>()->GetBreedingStall(stall->ID());
        // Collected already, perhaps before a restart: nothing is left to reveal.
        if (!fetched || stall->FirstLitterID() == -1 || !VOSKUser::Current()->GetCat(stall->FirstLitterID())) {
            if (fetched) Log::Warning(LogID::BREEDING, "Stall {0} has no litter to collect", stall->ID());
            ReenterNursery();
            co_return;
        }
        // Copied now, because a later stall message reloads this object in place and could change
        // the ids before the last event reports them.
        motherID = stall->MotherCatID();
        fatherID = stall->FatherCatID();
        selectedID = stall->FirstLitterID();
        // Shared with the screen for the whole flow: this routine waits on RevealFlowFinished and
        // ReadyToExitScreen, reads SelectedName and reports back through CatCollectionFinished.
        reveal = std::make_shared<CatRevealScreenParams>(selectedID, motherID, fatherID, true);
    }
    {
        const EnableInputScope transition(false, "Breeding Manager: Transition to cat reveal", false, 0.5f);
        const Handle<Nursery3DScreen> nursery = GameContext::Instance()->Nursery3D;
        if (nursery) {
            nursery->InitialiseBreedingRevealSetup(VOSKUser::Current()->GetCat(selectedID));
            nursery->TransitionToCatReveal();
            // Also ends when the nursery goes away, since its setup could then never become ready.
            co_await WaitUntil([nursery] { return !nursery || nursery->BreedingRevealSetup(); });
        }
        Flow().Trigger("GoToCatReveal", reveal);
        // Holds the input block until the reveal is really the current view, so that no tap lands
        // on the screen being left.
        co_await WaitUntil([] { return Flow().CurrentViewName() == "CatReveal"; });
    }
    // Hidden only now that the reveal covers it. The nursery is looked up again, as it may have
    // gone during the waits.
    if (const auto& nursery = GameContext::Instance()->Nursery3D) nursery->HideBreedingRevealSetup();
    // No input scope is open here: the player has to be able to finish the reveal and choose the
    // name.
    co_await WaitUntil([reveal] { return reveal->RevealFlowFinished; });

    bool offerCatXP = false;
    {
        const EnableInputScope sending(false, "Breeding Manager: Select Cat from Litter rename", true);
        const NameManager& names = *NameManager::Instance();
        // -1 tells the server that the player typed a name; otherwise it gets the number of names
        // generated.
        const int generated = names.CustomName() ? -1 : names.NumNamesGenereated();
        // Taken once, ahead of the attempts. Read inside the retry loop, the clock could give each
        // attempt a different id.
        const int litterID = static_cast<int>(Utils::GetServerTimeSinceEpoch().TotalSeconds());
        // Kept again, because a breed started in another stall since then has put its own parents
        // in the cache.
        CacheParentsForANX(motherID, fatherID);
        const bool collected =
            co_await SendCollection(stall->ID(), selectedID, litterID, static_cast<int>(stall->LitterIDs().size()),
                                    reveal->SelectedName, generated);
        if (!collected) {
            // The kitten may have been taken all the same: ask again, and let the nursery show what is true.
            Log::Warning(LogID::BREEDING, "The kitten of stall {0} could not be collected", stall->ID());
            // Releases the reveal without setting CatCollectionFinished, so the screen can close
            // though nothing was confirmed.
            reveal->ReadyToExitScreen = true;
            Flow().CloseAllPopups();
            // The result is not checked: the nursery is entered again whether or not the refresh
            // worked.
            co_await GetService<VOSKBreedingService>()->GetBreedingStall(stall->ID());
            ReenterNursery();
            co_return;
        }
        reveal->CatCollectionFinished = true;
        // The flag set above comes first, as the screen may wait for it before it says that it is
        // ready to leave.
        co_await WaitUntil([reveal] { return reveal->ReadyToExitScreen; });
        // The kitten is the player's: the reveal has done its part, and the offer that may follow shows alone.
        CatRevealScreen::CloseOpenReveal();
        OnBreedCollectFinished.Raise(selectedID, motherID, fatherID);
        // Level 3 goes straight home, level 4 gets the offer. The answer is kept for the wait
        // after this block.
        offerCatXP = VOSKUser::Current()->UserLevel() >= CatXPOfferLevel;
        if (offerCatXP) {
            Flow().Trigger("CatXPUpsell");
            // A popup that never comes must not hold the player here.
            const double until = Clock::RealSeconds() + 3;
            co_await WaitUntil(
                [until] { return Flow().GetTopmostPopupName() == CatXPPopup || Clock::RealSeconds() > until; });
        }
    }
    // Outside the input scope, because the player must be able to use or close the popup. If it
    // never came, the topmost name differs and this ends at once.
    if (offerCatXP) co_await WaitWhile([] { return Flow().GetTopmostPopupName() == CatXPPopup; });
    const auto& frame = GameContext::Instance()->Frame;
    if (frame) frame->PlayOutroAnimManual();
    // The frame is fetched again on each check, as it may disappear meanwhile; a missing frame
    // counts as finished. Going home waits for both the outro and any running transition.
    co_await WaitWhile([] {
        const auto& shown = GameContext::Instance()->Frame;
        return Flow().IsTransitioning() || (shown && shown->OutroAnimPlaying());
    });
    Flow().Trigger("GoToSanctuary");
    co_await WaitUntil([] { return Flow().CurrentViewName() == "SanctuaryScreen"; });
    // Played only once the sanctuary is the current view, to bring back the frame that the outro
    // took away.
    if (const auto& shownFrame = GameContext::Instance()->Frame) shownFrame->PlayIntroAnimManual();
}

// The same arguments every time, the litter id among them, so that the server takes the kitten once.
Task<bool> BreedingManager::SendCollection(int stallID, int catID, int litterID, int litterSize, std::string name,
                                           int generated) {
    // CollectAttempts counts every request, the first included: with 3, a third refusal ends in
    // false. The first success returns at once.
    for (int attempt = 0; attempt < CollectAttempts; ++attempt) {
        if (co_await GetService<VOSKBreedingService>()->SelectCatFromLitter(stallID, catID, litterID, litterSize, name,
                                                                            generated)) {
            co_return true;
        }
    }
    co_return false;
}

void BreedingManager::OnRateGameReceived(const Json& show) {
    // Accepts a boolean or a number: true and 1 ask for the screen, while 0 or a value of another
    // kind does not.
    m_launchRateGameNuf = show.IsBool() ? show.AsBool() : show.IntOr(0) != 0;
    if (!m_launchRateGameNuf || m_seenRateGameThisSession) return;
    const auto& queue = GameContext::Instance()->UpsellQueueManager;
    if (!queue) return;
    // The callback runs when the queue shows the offer, which may be much later. The flags change
    // there and not here, so an offer that is queued but never shown does not use up the session's
    // one showing.
    queue->QueueUpsell({.Priority = m_rateGamePriority, .UpsellType = UpsellType::RateGame, .DisplayTheUpsell = [this] {
                            auto params = std::make_shared<RateGameScreen::EnterParams>();
                            params->SelectedCatID = m_rateGameCatID;
                            Flow().Trigger("GoToRateGame", params);
                            m_launchRateGameNuf = false;
                            m_seenRateGameThisSession = true;
                            CoroutineManager::Instance()->RegisterScheduledEnumerator(ConfirmRateGameSeen());
                        }});
}

// Repeats every five seconds with no limit until the server confirms, so one lost request does not
// leave the screen recorded as unseen.
Routine BreedingManager::ConfirmRateGameSeen() {
    while (!co_await GetService<VOSKUserService>()->ConfirmPlayerHasSeenRateGame()) co_await WaitSeconds(5);
}
