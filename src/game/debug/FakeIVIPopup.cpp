/*
 * Plays a pretend rewarded video as a popup. Showing the video fires a flow trigger that carries
 * the video itself; the popup picks it up on entry, counts down on every update and swaps its
 * buttons at zero. Both ways of closing set the reward state before they close the popup, because
 * leaving the view marks the video Finished, and whoever waits for that must find the reward
 * decided.
 */
#include "game/debug/FakeIVIPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "game/app/LogID.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "lib/text/SmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(FakeIVIPopup)

using Ombrel::Advertising::Video;

FakeIVIPopup::FakeVideo::FakeVideo() {
    RewardUserState = RewardState::Undetermined;
    // Asked once, here; the state does not follow later changes in availability. Show asks again,
    // so a video that is Ready can still refuse to play.
    m_currentState = AdvertisingManager::IsVideoAvailable(AdvertisingPlacements::IVI_BREEDING_SKIP) ? AdState::Ready
                                                                                                    : AdState::Loading;
}

void FakeIVIPopup::FakeVideo::SetState(AdState state) {
    m_currentState = state;
}

bool FakeIVIPopup::FakeVideo::Show() {
    if (!AdvertisingManager::IsVideoAvailable(AdvertisingPlacements::IVI_BREEDING_SKIP)) return false;
    // Set before the trigger, so the video is already Showing when the popup receives it.
    // shared_from_this needs a shared_ptr to own this video.
    SetState(AdState::Showing);
    FlowManager::Instance()->Trigger(std::string(Trigger), std::make_shared<FakeIVIPopupParams>(shared_from_this()));
    return true;
}

void FakeIVIPopup::Describe(Type<FakeIVIPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("totalAdTimeSeconds", &FakeIVIPopup::m_totalAdTimeSeconds)
        .Required("closeButton", &FakeIVIPopup::m_closeButton)
        .Optional("skipButton", &FakeIVIPopup::m_skipButton)
        .Required("remainingText", &FakeIVIPopup::m_remainingText)
        .Method("CloseOnClick", &FakeIVIPopup::CloseOnClick)
        .Method("ForceClose", &FakeIVIPopup::ForceClose);
}

std::string FakeIVIPopup::RemainingText(float seconds) {
    // The cast cuts the fraction: 29.9 reads "29s", and 0.4 reads "0s" although time still
    // remains.
    return Format("{0}s", static_cast<int>(seconds));
}

void FakeIVIPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<FakeIVIPopupParams>(viewEnterParams);
    // Opened without its params, the popup still counts down but has no video to report to.
    m_video = params ? params->Video : nullptr;
    m_remainingAdTime = static_cast<float>(m_totalAdTimeSeconds);
    RefreshTexts();
}

void FakeIVIPopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    // If the view is left without CloseOnClick or ForceClose, the video finishes with its reward
    // state as it was, Undetermined for a new one.
    if (m_video) m_video->SetState(Video::AdState::Finished);
}

void FakeIVIPopup::OnUpdate() {
    m_remainingAdTime -= Clock::DeltaTime();
    RefreshTexts();
}

void FakeIVIPopup::RefreshTexts() {
    // Exactly 0 counts as run out, so the close button and the skip button are never both active.
    m_remainingText->Object().SetActive(m_remainingAdTime > 0);
    m_remainingText->SetText(RemainingText(m_remainingAdTime));
    m_closeButton->SetActive(m_remainingAdTime <= 0);
    if (m_skipButton) m_skipButton->SetActive(m_remainingAdTime > 0);
}

void FakeIVIPopup::CloseOnClick() {
    Log::Info(LogID::ADVERTISING, "Watched editor fake IVI. Close like a real ad");
    if (m_video)
        m_video->SetRewardUser(m_remainingAdTime > 0 ? Video::RewardState::Skipped : Video::RewardState::Reward);
    ClosePopup();
}

void FakeIVIPopup::ForceClose(bool success) {
    Log::Info(LogID::ADVERTISING, "Watched editor fake IVI. IVI was successful: {0}", success);
    // The argument decides, whatever time is left: true with 25 seconds to go still earns the
    // reward.
    if (m_video) m_video->SetRewardUser(success ? Video::RewardState::Reward : Video::RewardState::Skipped);
    ClosePopup();
}
