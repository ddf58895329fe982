/*
 * Drives the popup that shortens a timer, by a watched video or by completing it at once. A press
 * on the video button goes through the availability check and the advertising manager to
 * OnIVIPlayed, which sends the skip to the server. The timer's end time changes only when the
 * server's answer arrives in HandleSkipTimerResponse, and AnimateNewTime then moves the offer one
 * step on. The watch count ties these together: it picks the reduction shown on the button, the
 * index sent to the server and the step shown in the stacking display.
 */
#include "game/marketing/advertising/SkipConfirmationIVIPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ServerTime.h"
#include "game/model/timers/SkipTimerStackingValues.h"
#include "lib/backend/core/Helpers.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

constexpr float SkipAnimationSeconds = 0.5f;

// Shared by all popups, so a listener can subscribe before any popup exists.
Resettable<Event<SkipConfirmationIVIPopup::CTAType, std::string>> s_onVideoCTA;

}  // namespace

VELMORA_TYPE(SkipConfirmationIVIPopup)

void SkipConfirmationIVIPopup::HeaderUIData::Describe(Type<HeaderUIData>& type) {
    type.Required("title", &HeaderUIData::LocalisedKey)
        .Names("text key")
        .Required("icon", &HeaderUIData::Icon)
        .Required("flavour", &HeaderUIData::FlavourImg);
}

void SkipConfirmationIVIPopup::Describe(Type<SkipConfirmationIVIPopup>& type) {
    using Self = SkipConfirmationIVIPopup;
    type.Base<ASkipPopup>()
        .Required("headers", &Self::m_headerUIData)
        .Required("headerIcon", &Self::m_headerIcon)
        .Required("flavourImage", &Self::m_flavourImage)
        .Required("standardButtonsContainer", &Self::m_standardButtonsContainer)
        .Required("skipButton", &Self::m_skipButton)
        .Required("skipButtonText", &Self::m_skipButtonText)
        .Required("completeButtonText", &Self::m_completeButtonText)
        .Required("completeButtonCTA", &Self::m_completeButtonCTA)
        .Required("completeButtonCTAText", &Self::m_completeButtonCTAText)
        .Required("animator", &Self::m_animator)
        .Required("stackingValues", &Self::m_stackingValues)
        .Method("_OnWatchIVIPressed", &Self::_OnWatchIVIPressed)
        .Method("_OnCompleteTimerPressed", &Self::_OnCompleteTimerPressed);
}

Event<SkipConfirmationIVIPopup::CTAType, std::string>& SkipConfirmationIVIPopup::OnVideoCTA() {
    return *s_onVideoCTA;
}

void SkipConfirmationIVIPopup::OnCreate() {
    // The handler stays registered while the popup is not waiting for anything, so it has to tell
    // wanted answers from others by m_isAwaitingSkipTimerResponse.
    VOSK::Online::MessageDispatcher::Instance()->AddMessageHandler("skip_timer", this,
                                                                   &SkipConfirmationIVIPopup::HandleSkipTimerResponse);
}

void SkipConfirmationIVIPopup::Begin() {
    Log::Info(LogID::UI, "SkipConfirmationIVIPopup.OnViewEnter");
    m_iviWatchCount = 0;
    // Clearing the impression flag lets this opening report an impression of its own, once a video
    // is found.
    m_isVideoAvailable = m_sentImpressionANX = m_tryingToSkip = false;
    InitHeader();
    m_stackingValues->ShowSkipTime(0, m_timer.SecondsLeft());
    if (!AdvertisingManager::HasVideoSource()) m_stackingValues->Object().SetActive(false);
}

void SkipConfirmationIVIPopup::OnViewExit() {
    Log::Info(LogID::UI, "SkipConfirmationIVIPopup.ClosePopup");
    // An answer that arrives after the popup has been left is then ignored, and neither closes nor
    // animates it.
    m_isAwaitingSkipTimerResponse = false;
    ASkipPopup::OnViewExit();
}

void SkipConfirmationIVIPopup::InitHeader() {
    // Needs an entry for the timer's type: for a missing one, operator[] inserts a header with an
    // empty key and no sprites.
    const HeaderUIData& header = m_headerUIData[m_timer.SkipTimerType];
    m_headerText->SetKey(header.LocalisedKey);
    m_headerIcon->SetSprite(header.Icon);
    m_flavourImage->SetSprite(header.FlavourImg);
}

int SkipConfirmationIVIPopup::Price() const {
    // The condition covers both cases before the choice is made: a running tutorial or a free skip
    // gives 0, and otherwise the base class sets the price.
    return TutorialGate::IsTutorialRunning() || m_currentSkipTimerData->FreeSkip ? 0 : ASkipPopup::Price();
}

void SkipConfirmationIVIPopup::UpdateVideoAvailable() {
    m_isVideoAvailable =
        AdvertisingManager::IsVideoAvailable(AdvertisingPlacements::SkipTimerTypeToString(m_timer.SkipTimerType));
    m_skipButton->SetInteractable(m_isVideoAvailable);
    // The exchange reads and sets the flag in one step, so repeated updates report one impression
    // per offer. OnIVIPlayed clears the flag for the next video.
    if (m_isVideoAvailable && !std::exchange(m_sentImpressionANX, true)) SendANX(CTAType::Impression);
}

void SkipConfirmationIVIPopup::UpdateButtons() {
    // Asked again only until a video is found. After that the answer is kept until a press checks
    // it afresh or a video has ended.
    if (!m_isVideoAvailable) UpdateVideoAvailable();

    const bool isMission = m_timer.SkipTimerType == SkipTimerTypes::Mission;
    const LocalisedValue complete(isMission ? "skip.refresh_now_button" : "skip.complete_now_button");
    m_standardButtonsContainer->SetActive(!m_currentSkipTimerData->FreeSkip);
    m_completeButtonCTA->SetActive(m_currentSkipTimerData->FreeSkip);
    m_completeButtonText->SetText(complete);
    m_completeButtonCTAText->SetText(complete);

    const int reduction = SkippableTimer::GetSkipSecs(*m_currentSkipTimerData, m_iviWatchCount);
    // The time left is rounded down to whole seconds, so with 60.7 seconds left a reduction of 60
    // counts as finishing (60 >= 60) and the button takes the completion text.
    const bool wouldFinish = reduction >= std::floor(m_timer.SecondsLeft());
    m_skipButton->Object().SetActive(reduction > 0 && AdvertisingManager::HasVideoSource());
    m_skipButtonText->SetText(
        wouldFinish ? complete : LocalisedValue("skip.button", Utils::GetTimeString(reduction, false, true)));
}

void SkipConfirmationIVIPopup::_OnCompleteTimerPressed() {
    Log::Info(LogID::UI, "SkipConfirmationIVIPopup.TrySkipTimer: FullPremium");
    // Read before TryCompleteTimer, so the check below does not depend on what that call does to
    // m_timer.
    const bool breeding = m_timer.SkipTimerType == SkipTimerTypes::Breeding;
    TryCompleteTimer();
    if (TutorialGate::IsFlowComplete() && breeding) ANXTracking::SendAttributionEvent("skip_breed_timer");
}

void SkipConfirmationIVIPopup::_OnWatchIVIPressed() {
    // Further presses are ignored until the launch fails or OnIVIPlayed reports the end of the
    // video.
    if (std::exchange(m_tryingToSkip, true)) return;
    SendANX(CTAType::Click);
    UpdateVideoAvailable();

    // The video can outlast the popup. The callback therefore holds a handle and does nothing once
    // the popup is gone.
    const auto onPlayed = [self = Handle(this)](bool success) {
        if (self) self->OnIVIPlayed(success);
    };
    const std::string placement = AdvertisingPlacements::SkipTimerTypeToString(m_timer.SkipTimerType);
    if (m_isVideoAvailable && AdvertisingManager::LaunchIVI(placement, onPlayed)) return;
    m_tryingToSkip = false;
    Utils::LaunchErrorPopup(VOSK::Online::Error::CannotLaunchIVI);
}

void SkipConfirmationIVIPopup::OnIVIPlayed(bool success) {
    // The next video is a new offer, if there is one.
    m_tryingToSkip = m_sentImpressionANX = m_isVideoAvailable = false;
    if (!success) return Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
    SendVideoSkip();
    // Counts the watched video, even when SendVideoSkip sent nothing because CanSkip refused.
    SendANX(CTAType::Conversion);
}

void SkipConfirmationIVIPopup::SendVideoSkip() {
    Log::Info(LogID::UI, "SkipConfirmationIVIPopup.TrySkipTimer: PartialIVI");
    if (!CanSkip()) return;
    // The answer is awaited only if the popup is active at this moment; otherwise the skip is
    // still sent but its answer is not shown here.
    m_isAwaitingSkipTimerResponse = IsActiveAndEnabled();
    const int reductions = static_cast<int>(m_currentSkipTimerData->IviReducedSecondsArray.size());
    // Wraps the count round the list of reductions: with three of them, counts 0, 1, 2 and 3 send
    // 0, 1, 2 and 0. An empty list sends the plain count, which avoids a division by zero.
    m_timer.SendSkip(SkipTimerModes::PartialIVI, reductions > 0 ? m_iviWatchCount % reductions : m_iviWatchCount);
}

void SkipConfirmationIVIPopup::HandleSkipTimerResponse(const Json::Object& response) {
    if (!m_isAwaitingSkipTimerResponse) return;
    const auto type = Helpers::ToNumber<int>(response["skip_type"]);
    const auto endTime = Helpers::ToNumber<int64_t>(response["end_time_stamp"]);
    if (!type) return Log::Error(LogID::UI, "handle skip timer response could not find type value");
    // An answer for another kind of timer leaves the waiting flag set, so the matching answer can
    // still be taken when it comes.
    if (*type != EnumValue(m_timer.SkipTimerType)) {
        return Log::Error(
            LogID::UI,
            "3. Skip timer type does not match- will not animate. Response type: {0}, current timer type: {1} {2}",
            *type, EnumValue(m_timer.SkipTimerType), EnumName(m_timer.SkipTimerType));
    }
    if (!endTime) return Log::Error(LogID::UI, "handle skip timer response did not include an end time stamp");

    m_timer.EndTime = Helpers::EpochTimeToUTCTime(*endTime);
    m_isAwaitingSkipTimerResponse = false;
    // A timer that has run out closes the popup at once, without the animation or a further step
    // of the offer.
    if (m_timer.SecondsLeft() <= 0) return ClosePopup();
    StartRoutine(AnimateNewTime());
}

Routine SkipConfirmationIVIPopup::AnimateNewTime() {
    // Lives in the routine's frame, so it holds across the wait below until the routine ends.
    const EnableInputScope blockInput(false, "Skip Confirmation Popup, animating new time");
    // Raised only after the server has answered, so a skip that failed offers the same reduction
    // again.
    ++m_iviWatchCount;
    StopTicking();
    m_animator->SetTrigger("Skip");
    co_await WaitSeconds(SkipAnimationSeconds);
    StartTicking();
    m_stackingValues->ShowSkipTime(m_iviWatchCount, m_timer.SecondsLeft());
}
