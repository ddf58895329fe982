#include <benchmark/benchmark.h>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "game/app/params/ItemDetailsParams.h"
#include "game/gameserver/requests/RetryPopup.h"
#include "game/model/ServerTime.h"
#include "game/model/timers/SkippableTimer.h"
#include "game/progression/HowToPopups.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// From the trigger until the popup's first frame is on the screen, over the living room, in a game that has never
/// shown it. `frames` is how many frames that took, `again_ms` the same time for its second showing, and `idle_ms` the
/// time of an ordinary frame of the living room, for comparison.
/// The parameters are made once the game runs, since some read its clock.
void PopupFirstFrame(benchmark::State& state, const char* trigger, ViewParams (*makeParams)()) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 1");
    const ViewParams params = makeParams();
    int frames = 0;
    const auto open = [&] {
        frames = 0;
        FlowManager::Instance()->Trigger(trigger, params);
        do ++frames, driver.Step();
        while (FlowManager::Instance()->PopupStack().empty());
    };
    for (auto _ : state) open();
    state.counters["frames"] = frames;

    driver.RunScript("wait 0.5\nback\nwait-view SanctuaryScreen\nwait 0.5");
    double start = Clock::RealSeconds();
    driver.Step();
    state.counters["idle_ms"] = (Clock::RealSeconds() - start) * 1000;
    start = Clock::RealSeconds();
    open();
    state.counters["again_ms"] = (Clock::RealSeconds() - start) * 1000;
}

#define POPUP(trigger, params)                                                               \
    BENCHMARK_CAPTURE(PopupFirstFrame, trigger, #trigger, [] { return ViewParams(params); }) \
        ->Iterations(1)                                                                      \
        ->Unit(benchmark::kMillisecond)

std::shared_ptr<RetryPopup::EnterParams> AnError() {
    auto params = std::make_shared<RetryPopup::EnterParams>();
    params->Error = VOSK::Online::Error::InvalidHash;
    params->CanRetry = params->CanContinue = true;
    return params;
}

std::shared_ptr<SkipConfirmationParams> ABreedingTimer() {
    return std::make_shared<SkipConfirmationParams>(
        SkippableTimer{SkipTimerTypes::Breeding, Utils::GetServerTime().AddSeconds(3000), 7});
}

std::shared_ptr<HowToGetPartsPopup::GetPartsEnterParams> WaysToGetParts() {
    auto params = std::make_shared<HowToGetPartsPopup::GetPartsEnterParams>();
    params->ItemID = 20014;
    params->ObtainMethod = ObtainMethod::NodeGacha | ObtainMethod::Gacha;
    return params;
}

POPUP(RefillEnergy, nullptr);
POPUP(GoToInventoryCollection, nullptr);
POPUP(GoToInventory, nullptr);
POPUP(GoToFilter, nullptr);
POPUP(ItemDetails, std::make_shared<ItemDetailsParams>(2021));
POPUP(GoToFurnitureLevelUpPopup, std::make_shared<FurnitureLevelUpPopup::EnterParams>(10011));
POPUP(GoToSettings, nullptr);
POPUP(EditProfilePopup, nullptr);
POPUP(RetryPopup, AnError());
POPUP(ConnectionError, nullptr);
POPUP(GoToSkipConfirmation, ABreedingTimer());
POPUP(GoToPremiumSkipConfirmation, ABreedingTimer());
POPUP(GoToHowToGetParts, WaysToGetParts());
POPUP(GoToHowToImprove, nullptr);
POPUP(GoToStore, nullptr);

}  // namespace
