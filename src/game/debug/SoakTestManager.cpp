/*
 * Drives a scripted pass over the game's screens as a chain of coroutines. RunSoakCoroutine awaits
 * the stages in turn; a stage waits for a view by name, calls its button handler and waits for
 * what follows. WaitForOneOf is the wait they share: it answers popups that come up on their own
 * and leaves its outcome in m_lastWaitFailed, which a stage must read before its next wait
 * overwrites it. m_inputScope holds input off for the pass and is also what IsRunning() tests.
 */
#include "game/debug/SoakTestManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/NurseryScreen.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/breeding/cats/rehome/RehomePopups.h"
#include "game/debug/QAMode.h"
#include "game/events/dailylogin/DailyLoginPopup.h"
#include "game/gameserver/requests/RetryPopup.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/progression/PopulationPopup.h"
#include "game/progression/level/ProgLevelUpPopup.h"
#include "game/rewards/CatXPUpsellPopup.h"
#include "game/rewards/RewardPopup.h"

VELMORA_TYPE(SoakTestManager)

namespace {

Resettable<Handle<SoakTestManager>> s_instance;

}  // namespace

Handle<SoakTestManager> SoakTestManager::Instance() {
    return *s_instance;
}

void SoakTestManager::OnCreate() {
    // Leaving before the assignment below means this object is never handed out by Instance(). The
    // whole scene object goes, not just the component.
    if (!QAMode::IsOn()) return ::Destroy(Handle<SceneObject>(&Object()));
    *s_instance = this;
}

void SoakTestManager::Init() {
    if (IsRunning()) return;
    m_fm = FlowManager::Instance();
    // The scope is set before the routine starts, so from here on a second Init() returns at once.
    DisableInput();
    StartRoutine(RunSoakCoroutine());
}

void SoakTestManager::DisableInput() {
    m_inputScope.emplace(false, "Soak Test disable input", false, 0.5f);
}

void SoakTestManager::EnableInput() {
    // Ending the scope also turns IsRunning() false, which lets Init() start another pass.
    m_inputScope.reset();
}

Routine SoakTestManager::WaitForView(std::string viewName, float waitTimeAfter) {
    co_await WaitForOneOf({std::move(viewName)}, waitTimeAfter);
}

Routine SoakTestManager::WaitForOneOf(std::vector<std::string> viewNames, float waitTimeAfter) {
    // A wait that begins at 100 s gives up at 130 s and answers no popup before 101 s. Answering
    // one moves only the second limit, so popups never lengthen the wait.
    const float giveUpAt = Clock::Time() + ViewPatience;
    float answerAfter = Clock::Time() + AnswerPause;
    // A missing flow manager counts as a view that has not come. When a wanted view is already
    // current, the loop is skipped and only the closing pause remains.
    while (!m_fm || std::ranges::find(viewNames, m_fm->CurrentViewName()) == viewNames.end()) {
        // The game puts up popups of its own on the way, which a player answers before going on.
        if (Clock::Time() >= answerAfter && AnswerTheGamesOwnPopup()) answerAfter = Clock::Time() + AnswerPause;
        if (Clock::Time() >= giveUpAt) {
            Log::Warning(LogID::CORE, "Soak test: {0} did not come, {1} is showing", Strings::Join(viewNames, " or "),
                         m_fm ? m_fm->CurrentViewName() : "nothing");
            // On failure the closing pause is left out, and the caller learns of it through this
            // flag alone.
            m_lastWaitFailed = true;
            co_return;
        }
        co_await NextFrame();
    }
    m_lastWaitFailed = false;
    co_await WaitSeconds(waitTimeAfter);
}

bool SoakTestManager::AnswerTheGamesOwnPopup() {
    // No button is pressed in the middle of a transition. False leaves the caller's pause as it
    // is, so it tries again on the next frame.
    if (!m_fm || m_fm->IsTransitioning()) return false;
    const std::string view = m_fm->CurrentViewName();
    if (view == "ProgLevelUpPopup") {
        if (const auto levelUp = GetView<ProgLevelUpPopup>(view)) levelUp->ContinueOnClick();
        return true;
    }
    if (view == "DailyLoginPopup") {
        // The day's reward that comes up on the way is claimed with the back key, as a player most often takes it.
        if (const auto daily = GetView<DailyLoginPopup>(view)) daily->PerformCustomBackBehaviour();
        return true;
    }
    // When the caller is waiting for RewardPopup itself, as the rehome stage does, its loop ends
    // before this is reached and the stage collects the reward.
    if (view == "RewardPopup") {
        if (const auto reward = GetView<RewardPopup>(view)) reward->CollectOnClick();
        return true;
    }
    if (view == "CatXPUpsellPopup") {
        // Not now: the soak test spends nothing on the offer.
        if (const auto offer = GetView<CatXPUpsellPopup>(view)) offer->ClosePopup();
        return true;
    }
    return false;
}

template <class T>
Handle<T> SoakTestManager::GetView(std::string_view viewName) const {
    // The view's type picks the lookup at compile time. A view that is absent or of another type
    // gives a null handle, so callers test it; m_fm itself must be set.
    if constexpr (std::is_base_of_v<UIScreen, T>) {
        return dynamic_cast<T*>(m_fm->GetUIScreen(viewName).Get());
    } else {
        return dynamic_cast<T*>(m_fm->GetUIPopup(viewName).Get());
    }
}

Routine SoakTestManager::RunSoakCoroutine() {
    co_await WaitUntil([] { return static_cast<bool>(GameContext::Instance()->Frame); });
    if (const auto& frame = GameContext::Instance()->Frame) frame->ToggleDebugUI();
    co_await WaitUntil([this] { return m_fm && m_fm->CurrentView(); });
    co_await WaitForView("SanctuaryScreen", 15);
    co_await WaitSeconds(2);
    if (const auto& frame = GameContext::Instance()->Frame) frame->BreedingStallsOnClick(true);
    co_await StartBreedCoroutine();
    co_await CollectBreedCoroutine();
    co_await RehomeCatCoroutine();
    co_await PopulationUpgradeCoroutine();
    // A stage that gives up simply returns, so the pass is still counted and input still comes
    // back.
    ++m_passes;
    Log::Info(LogID::CORE, "Soak test: pass {0} done", m_passes);
    EnableInput();
}

Routine SoakTestManager::StartBreedCoroutine() {
    co_return;
}

Routine SoakTestManager::CollectBreedCoroutine() {
    // The nursery is not waited for by name: if it cannot be found after these three seconds, the
    // stage ends.
    co_await WaitSeconds(3);
    const auto nursery = GetView<NurseryScreen>("NurseryScreen");
    if (!nursery) co_return Log::Warning(LogID::CORE, "Soak test: the nursery is not loaded");
    nursery->OnMeetButtonClick();
    co_await WaitForView("CatReveal", 10);
    if (m_lastWaitFailed) co_return;
    const auto reveal = GetView<CatRevealScreen>("CatReveal");
    co_await WaitSeconds(3);
    // Three names at two seconds each, after the three seconds above: the continue button is
    // pressed about nine seconds after the lookup.
    for (int name = 0; name < 3 && reveal; ++name) {
        reveal->_OnRandomizeClick();
        co_await WaitSeconds(2);
    }
    if (reveal) reveal->_OnContinueClick();
    co_await WaitForView("SanctuaryScreen", 10);
}

Routine SoakTestManager::RehomeCatCoroutine() {
    co_await WaitForView("SanctuaryScreen", 2);
    const auto user = VOSKUser::Current();
    if (!user || user->OwnedCats().empty()) co_return Log::Warning(LogID::CORE, "Soak test: no cat to rehome");
    const CatPtr cat = LastRehomableCat(*user);
    if (!cat) co_return Log::Info(LogID::CORE, "Soak test: every cat must stay, so none is rehomed");
    auto params = std::make_shared<CatProfilePopup::EnterParams>();
    params->SelectedCatID = cat->ID();
    m_fm->Trigger("GoToCatProfilePopup", params);
    co_await WaitForView("CatProfilePopup", 5);
    if (m_lastWaitFailed) co_return;
    if (const auto profile = GetView<CatProfilePopup>("CatProfilePopup")) profile->OnRehomeButtonClicked();
    co_await WaitForView("RehomePopup", 5);
    if (m_lastWaitFailed) co_return;
    if (const auto rehome = GetView<RehomePopup>("RehomePopup")) rehome->OnRehomeClicked();
    // The server may still refuse, from what it knows and the game does not yet; the refusal is closed as a player
    // closes it, and the pass goes on.
    co_await WaitForOneOf({"RehomeSuccessPopup", "RetryPopup"}, 10);
    if (m_lastWaitFailed) co_return;
    if (m_fm->CurrentViewName() == "RetryPopup") {
        Log::Info(LogID::CORE, "Soak test: the server kept {0}", cat->Name());
        if (const auto refusal = GetView<RetryPopup>("RetryPopup")) refusal->ContinueOnClick();
        co_return co_await WaitForView("SanctuaryScreen", 2);
    }
    // A level-up may have come over the success popup, whose button a player reaches only once it is answered.
    co_await WaitForView("RehomeSuccessPopup", 0);
    if (m_lastWaitFailed) co_return;
    // The collecting runs as a routine of the popup and is not awaited, so this stage goes
    // straight on to watch for what comes next.
    if (const auto success = GetView<RehomeSuccessPopup>("RehomeSuccessPopup"))
        success->StartRoutine(success->CollectOnClick());
    // The rehoming's coins come with the reward popup, which is collected as a player would.
    co_await WaitForOneOf({"RewardPopup", "SanctuaryScreen"}, 0);
    // If the sanctuary came first there is no reward to collect, and only the last wait is left.
    if (m_fm->CurrentViewName() == "RewardPopup") {
        co_await WaitSeconds(1);
        if (const auto reward = GetView<RewardPopup>("RewardPopup")) reward->CollectOnClick();
    }
    co_await WaitForView("SanctuaryScreen", 2);
}

CatPtr SoakTestManager::LastRehomableCat(const VOSKUser& user) {
    const auto& cats = user.OwnedCats();
    const auto mayGo = [&user](const CatPtr& cat) {
        VOSKUser::RehomeError error = VOSKUser::RehomeError::None;
        return user.CanRehome(*cat, error);
    };
    // Searches from the back: with cats A, B and C, where C must stay, it returns B. The reason
    // for a refusal is not kept.
    const auto found = std::find_if(cats.rbegin(), cats.rend(), mayGo);
    return found == cats.rend() ? nullptr : *found;
}

Routine SoakTestManager::PopulationUpgradeCoroutine() {
    if (const auto& frame = GameContext::Instance()->Frame) frame->OnCatPopulationClick();
    co_await WaitForView("PopulationPopup", 5);
    if (const auto population = GetView<PopulationPopup>("PopulationPopup"); population && !m_lastWaitFailed)
        population->UpgradeOnClick();
    co_await WaitSeconds(5);
    // Runs whether or not the upgrade was pressed, so a failed wait for the popup does not skip
    // the closing.
    m_fm->CloseAllPopups(false);
}
