#include "game/debug/SoakTestManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/NurseryScreen.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/breeding/cats/rehome/RehomePopups.h"
#include "game/debug/QAMode.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/progression/PopulationPopup.h"
#include "game/rewards/RewardPopup.h"

VELMORA_TYPE(SoakTestManager)

namespace {

Resettable<Handle<SoakTestManager>> s_instance;

}  // namespace

Handle<SoakTestManager> SoakTestManager::Instance() {
    return *s_instance;
}

void SoakTestManager::OnCreate() {
    if (!QAMode::IsOn()) return ::Destroy(Handle<SceneObject>(&Object()));
    *s_instance = this;
}

void SoakTestManager::Init() {
    if (IsRunning()) return;
    m_fm = FlowManager::Instance();
    DisableInput();
    StartRoutine(RunSoakCoroutine());
}

void SoakTestManager::DisableInput() {
    m_inputScope.emplace(false, "Soak Test disable input", false, 0.5f);
}

void SoakTestManager::EnableInput() {
    m_inputScope.reset();
}

Routine SoakTestManager::WaitForView(std::string viewName, float waitTimeAfter) {
    const float giveUpAt = Clock::Time() + ViewPatience;
    while (!m_fm || m_fm->CurrentViewName() != viewName) {
        if (Clock::Time() >= giveUpAt) {
            Log::Warning(LogID::CORE, "Soak test: {0} did not come", viewName);
            m_lastWaitFailed = true;
            co_return;
        }
        co_await NextFrame();
    }
    m_lastWaitFailed = false;
    co_await WaitSeconds(waitTimeAfter);
}

template <class T>
Handle<T> SoakTestManager::GetView(std::string_view viewName) const {
    if constexpr (std::is_base_of_v<UIScreen, T>) {
        return dynamic_cast<T*>(m_fm->GetUIScreen(viewName).Get());
    } else {
        return dynamic_cast<T*>(m_fm->GetUIPopup(viewName).Get());
    }
}

Routine SoakTestManager::RunSoakCoroutine() {
    co_await WaitUntil([] { return static_cast<bool>(GameContext::Instance()->Frame); });
    co_await WaitUntil([this] { return m_fm && m_fm->CurrentView(); });
    co_await WaitForView("SanctuaryScreen", 15);
    co_await WaitSeconds(2);
    if (const auto& frame = GameContext::Instance()->Frame) frame->BreedingStallsOnClick(true);
    co_await StartBreedCoroutine();
    co_await CollectBreedCoroutine();
    co_await RehomeCatCoroutine();
    co_await PopulationUpgradeCoroutine();
    ++m_passes;
    Log::Info(LogID::CORE, "Soak test: pass {0} done", m_passes);
    EnableInput();
}

Routine SoakTestManager::StartBreedCoroutine() {
    co_return;
}

Routine SoakTestManager::CollectBreedCoroutine() {
    co_await WaitSeconds(3);
    const auto nursery = GetView<NurseryScreen>("NurseryScreen");
    if (!nursery) co_return Log::Warning(LogID::CORE, "Soak test: the nursery is not loaded");
    nursery->OnMeetButtonClick();
    co_await WaitForView("CatReveal", 10);
    if (m_lastWaitFailed) co_return;
    const auto reveal = GetView<CatRevealScreen>("CatReveal");
    co_await WaitSeconds(3);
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
    auto params = std::make_shared<CatProfilePopup::EnterParams>();
    params->SelectedCatID = user->OwnedCats().back()->ID();
    m_fm->Trigger("GoToCatProfilePopup", params);
    co_await WaitForView("CatProfilePopup", 5);
    if (m_lastWaitFailed) co_return;
    if (const auto profile = GetView<CatProfilePopup>("CatProfilePopup")) profile->OnRehomeButtonClicked();
    co_await WaitForView("RehomePopup", 5);
    if (m_lastWaitFailed) co_return;
    if (const auto rehome = GetView<RehomePopup>("RehomePopup")) rehome->OnRehomeClicked();
    co_await WaitForView("RehomeSuccessPopup", 10);
    if (m_lastWaitFailed) co_return;
    if (const auto success = GetView<RehomeSuccessPopup>("RehomeSuccessPopup"))
        success->StartRoutine(success->CollectOnClick());
    // The rehoming's coins come with the reward popup, which is collected as a player would.
    co_await WaitUntil([this] {
        const std::string view = m_fm->CurrentViewName();
        return view == "RewardPopup" || view == "SanctuaryScreen";
    });
    if (m_fm->CurrentViewName() == "RewardPopup") {
        co_await WaitSeconds(1);
        if (const auto reward = GetView<RewardPopup>("RewardPopup")) reward->CollectOnClick();
    }
    co_await WaitForView("SanctuaryScreen", 2);
}

Routine SoakTestManager::PopulationUpgradeCoroutine() {
    if (const auto& frame = GameContext::Instance()->Frame) frame->OnCatPopulationClick();
    co_await WaitForView("PopulationPopup", 5);
    if (const auto population = GetView<PopulationPopup>("PopulationPopup"); population && !m_lastWaitFailed)
        population->UpgradeOnClick();
    co_await WaitSeconds(5);
    m_fm->CloseAllPopups(false);
}
