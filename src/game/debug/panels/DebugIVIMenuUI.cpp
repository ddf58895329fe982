/*
 * Lists the player's video offers and lets a tester change their charges or timers on the server,
 * or play a fake video. OnEnable pairs the user's offer states with the balancing rows and fills a
 * pool of entries. An entry's buttons end in one of two routines that block input, wait for the
 * debug service and then refresh the entry. Those routines run on the shared CoroutineManager, not
 * on the entry itself.
 */
#include "game/debug/panels/DebugIVIMenuUI.h"

#include <algorithm>
#include <chrono>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Enum.h"
#include "engine/base/Format.h"
#include "game/app/CoroutineManager.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/debug/FakeIVIPopup.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/rewards/store/StorePopupIVITabUI.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugIVIEntryUI)
VELMORA_TYPE(DebugIVIOptionsUI)
VELMORA_TYPE(DebugIVIMenuUI)

using VOSK::Online::GetService;
using VOSK::Online::VOSKDebugIVIService;

namespace {

/// The reply brings the offer's new charges, which the row then shows.
Routine SetChargesRoutine(Handle<DebugIVIEntryUI> row, std::string id, int amount) {
    const EnableInputScope scope(false, "Debug set video charges", true, 0.5f);
    co_await GetService<VOSKDebugIVIService>()->SetCharge(id, amount);
    // The entry may have gone while the request was under way, so its handle is tested again after
    // the wait. The ID is passed by value for the same reason: the routine needs its own copy.
    if (row) row->Refresh();
}

Routine SetTimerRoutine(Handle<DebugIVIEntryUI> row, std::string id, std::chrono::sys_seconds at) {
    const EnableInputScope scope(false, "Debug set video timer", true, 0.5f);
    co_await GetService<VOSKDebugIVIService>()->SetIVITimer(id, at);
    if (row) row->Refresh();
}

}  // namespace

void DebugIVIEntryUI::Describe(Type<DebugIVIEntryUI>& type) {
    type.Required("iviRewardComposite", &DebugIVIEntryUI::m_iviRewardComposite)
        .Required("balancingName", &DebugIVIEntryUI::m_balancingName)
        .Method("SetRefreshTimer", &DebugIVIEntryUI::SetRefreshTimer)
        .Method("ChangeChargeAmount", &DebugIVIEntryUI::ChangeChargeAmount)
        .Method("SetChargesEmpty", &DebugIVIEntryUI::SetChargesEmpty)
        .Method("SetChargesFull", &DebugIVIEntryUI::SetChargesFull);
}

// A null row blanks the name and leaves the reward display alone; the charge and timer methods
// then do nothing.
void DebugIVIEntryUI::Initialise(std::shared_ptr<const Balancing::IVIRewardData> row) {
    m_currentIVI = std::move(row);
    m_balancingName->SetText(m_currentIVI ? m_currentIVI->IVIID : std::string());
    if (m_currentIVI) m_iviRewardComposite->Show(m_currentIVI);
}

// Counts as 0 when there is no user, no offer or no stored state for the offer.
int DebugIVIEntryUI::CurrentAmount() const {
    const VOSKUser* user = VOSKUser::Current();
    const auto state = user && m_currentIVI ? user->UserIVI().Get(m_currentIVI->IVIID) : nullptr;
    return state ? state->Amount : 0;
}

void DebugIVIEntryUI::SetCharges(int amount) {
    if (!m_currentIVI) return;
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. With
    // IVIMax 5 and 4 charges held, a change of 3 asks for 7 and sends 5, and a change of -6 sends
    // 0.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(
        SetChargesRoutine(this, m_currentIVI->IVIID, std::clamp(amount, 0, std::max(0, m_currentIVI->IVIMax))));
}

void DebugIVIEntryUI::ChangeChargeAmount(int difference) {
    SetCharges(CurrentAmount() + difference);
}

void DebugIVIEntryUI::SetChargesEmpty() {
    SetCharges(0);
}

void DebugIVIEntryUI::SetChargesFull() {
    if (m_currentIVI) SetCharges(m_currentIVI->IVIMax);
}

void DebugIVIEntryUI::SetRefreshTimer(int secondsFromNow) {
    if (!m_currentIVI) return;
    // Built on the server's clock, so a wrong device clock does not shift the timer: at second
    // 1000, an argument of 60 sends 1060.
    const auto now = static_cast<std::int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds());
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SetTimerRoutine(
        this, m_currentIVI->IVIID, std::chrono::sys_seconds(std::chrono::seconds(now + secondsFromNow))));
}

void DebugIVIMenuUI::Describe(Type<DebugIVIMenuUI>& type) {
    type.Base<DebugPage>()
        .Required("ivis", &DebugIVIMenuUI::m_ivis)
        .Optional("fakeVideoResult", &DebugIVIMenuUI::m_fakeVideoResult)
        .Method("PlayFakeVideo", &DebugIVIMenuUI::PlayFakeVideo);
}

void DebugIVIMenuUI::PlayFakeVideo() {
    StartRoutine(FakeVideoRoutine());
}

Routine DebugIVIMenuUI::FakeVideoRoutine() {
    const auto video = std::make_shared<FakeIVIPopup::FakeVideo>();
    if (!video->Show()) {
        // The result label is optional in Describe, hence the test before each use.
        if (m_fakeVideoResult) m_fakeVideoResult->SetText("No video to stand in for");
        co_return;
    }
    // The lambda holds its own share of the video, which keeps it alive for as long as the wait
    // polls it.
    co_await WaitUntil([video] { return video->State() == Ombrel::Advertising::Video::AdState::Finished; });
    if (m_fakeVideoResult) m_fakeVideoResult->SetText(Format("Fake video: {0}", EnumName(video->RewardUser())));
}

void DebugIVIMenuUI::OnEnable() {
    if (!m_iviData) m_iviData = &BalancingManager::Get<IVIRewardBalancingData>();
    const VOSKUser* user = VOSKUser::Current();
    const auto states = user ? user->UserIVI().GetAll() : std::vector<std::shared_ptr<UserIVI::IVIState>>{};
    for (std::size_t i = 0; i < states.size(); ++i) {
        // New entries are copies of the first, so the list must start with at least one.
        if (i == m_ivis.size()) m_ivis.push_back(Instantiate(m_ivis.front(), m_ivis.front()->Object().Parent()));
        m_ivis[i]->Object().SetActive(true);
        m_ivis[i]->Initialise(m_iviData->Find(states[i]->ID));
    }
    // Surplus entries are hidden but stay in the list, to be filled again when more offers appear.
    for (std::size_t i = states.size(); i < m_ivis.size(); ++i) m_ivis[i]->Object().SetActive(false);
}
