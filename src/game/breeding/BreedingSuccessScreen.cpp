/*
 * Presents a breed, newly begun or still running, and leads on to the nursery. OnViewEnter
 * restores the default look, fills names, composites and timers from the params, and picks the
 * nursery's celebration or its in-progress set; OnViewExit stops the timers and hides both sets.
 * Leaving has two stages: OKClicked either goes straight to the nursery or swaps the content for
 * the notification panel, and OnOKClicked then starts the registration and leaves without waiting
 * for its answer. BreedingSuccessSetup stages the two parents, tying cats and animators together
 * through one random index.
 */
#include "game/breeding/BreedingSuccessScreen.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Random.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/helpers/NotificationRegistration.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/KittenViews.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/hud/timers/SkipTimerUI.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/notifications/NotificationPermissions.h"
#include "lib/text/components/LocaliseSmartText.h"

VELMORA_TYPE(BreedingSuccessScreen)
VELMORA_TYPE(BreedingSuccessSetup)

namespace {

// Both events live outside any screen instance, so an answer that arrives after the screen has
// gone can still be raised.
Resettable<Event<>> s_onNotifsAllowed, s_onScreenShown;

void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlaySound(const std::string& event) {
    if (!event.empty()) AudioManager::Instance()->PlayOneShot(event);
}

Handle<Nursery3DScreen> Nursery3D() {
    return GameContext::Instance()->Nursery3D;
}

}  // namespace

Event<>& BreedingSuccessScreen::OnNotifsAllowed() {
    return *s_onNotifsAllowed;
}

Event<>& BreedingSuccessScreen::OnScreenShown() {
    return *s_onScreenShown;
}

void BreedingSuccessScreen::Describe(Type<BreedingSuccessScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("motherName", &BreedingSuccessScreen::m_motherName)
        .Required("fatherName", &BreedingSuccessScreen::m_fatherName)
        .Optional("stallComposite", &BreedingSuccessScreen::m_stallComposite)
        .Optional("composite", &BreedingSuccessScreen::m_composite)
        .Optional("timers", &BreedingSuccessScreen::m_timers)
        .Optional("reducedTimerDisplay", &BreedingSuccessScreen::m_reducedTimerDisplay)
        .Optional("standardTimerDisplay", &BreedingSuccessScreen::m_standardTimerDisplay)
        .Required("breedingNotif", &BreedingSuccessScreen::m_breedingNotif)
        .Optional("content", &BreedingSuccessScreen::m_content)
        .Optional("animator", &BreedingSuccessScreen::m_animator)
        .Optional("fasterBreedPercentText", &BreedingSuccessScreen::m_fasterBreedPercentText)
        .Optional("enterEvent", &BreedingSuccessScreen::m_enterEvent)
        .Names("sound")
        .Optional("okButton", &BreedingSuccessScreen::m_okButton)
        .Names("sound")
        .Optional("showBreedNotifPanel", &BreedingSuccessScreen::m_showBreedNotifPanel)
        .Method("OKClicked", &BreedingSuccessScreen::OKClicked)
        .Method("OnOKClicked", &BreedingSuccessScreen::OnOKClicked);
}

void BreedingSuccessScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // OKClicked ignores presses while this is set, and nothing else clears it, so a value left
    // from the last visit would block the button.
    m_notifying = false;
    Show(m_breedingNotif, false);
    Show(m_content, true);
    // The breed's panel in full view again, wherever the last visit left it.
    if (m_animator) m_animator->Reset();
    const auto params = std::dynamic_pointer_cast<BreedingSuccessParams>(viewEnterParams);
    // All three parts are needed below. Without them the view stays open with its panels reset,
    // but with no names, timers or nursery set.
    if (!params || !params->Stall || !params->Mother || !params->Father) {
        Log::Error(LogID::BREEDING, "No breeding stall provided for breeding success");
        return;
    }
    // Views restricted to one sex each keep the parent of theirs.
    if (m_composite) {
        m_composite->Show(params->Mother);
        m_composite->Show(params->Father);
    }
    m_motherName->Show(params->Mother);
    m_fatherName->Show(params->Father);
    if (m_stallComposite) m_stallComposite->Show(params->Stall);
    for (const auto& timer : m_timers) {
        if (timer) timer->SetTimer(params->Stall->BreedEndTime(), params->Stall->ID());
    }
    Show(m_reducedTimerDisplay, true);
    Show(m_standardTimerDisplay, false);
    if (m_fasterBreedPercentText) {
        const float multiplier = BalancingSettings::Current().Breeding.BreedingTimeMultiplier;
        // The text shows the time saved as a whole percentage, rounded down: a multiplier of 0.75
        // gives 25, and 0.668 gives 33.
        m_fasterBreedPercentText->UpdateParameters(static_cast<int>(std::floor((1 - multiplier) * 100)));
    }
    if (!Nursery3D()) return;
    // The sound belongs to a new breed alone. It comes after the nursery check, so without a
    // nursery it is not played either.
    if (params->NewSuccess) {
        PlaySound(m_enterEvent);
        Nursery3D()->ShowBreedingSuccessSetup(params->Mother, params->Father);
    } else {
        Nursery3D()->ShowInProgressViewSetup();
    }
}

void BreedingSuccessScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    for (const auto& timer : m_timers) {
        if (timer) timer->StopTimer();
    }
    // Which of the two sets was shown is not remembered, so both are hidden.
    if (Nursery3D()) {
        Nursery3D()->HideBreedingSuccessSetup();
        Nursery3D()->HideInProgressViewSetup();
    }
}

bool BreedingSuccessScreen::NotificationPanelShown() const {
    return m_breedingNotif && m_breedingNotif->IsActiveSelf();
}

void BreedingSuccessScreen::OKClicked() {
    // A second press during the outro would start the routine twice. The flag stays set while the
    // panel is up, so the back button, which also comes here, does nothing then and the panel is
    // left through OnOKClicked.
    if (m_notifying) return;
    PlaySound(m_okButton);
    // The question waits for enough breeds: with a threshold of 3, a count of 2 goes straight to
    // the nursery and a count of 3 brings up the panel.
    if (VOSKUserManager::GetStat<int>("total_breeds", 0) <
        BalancingSettings::Current().NUF.TriggerEnableNotificationsBreedNumber) {
        Trigger("GoToNursery");
        return;
    }
    m_notifying = true;
    StartRoutine(ShowBreedNotiofication());
}

Routine BreedingSuccessScreen::ShowBreedNotiofication() {
    if (m_animator) m_animator->SetTrigger("Notif_Outro");
    // The outro needs this time on screen, half a second by default; switching the content off
    // sooner would cut it short.
    co_await WaitSeconds(m_showBreedNotifPanel);
    Show(m_content, false);
    Show(m_breedingNotif, true);
}

void BreedingSuccessScreen::OnOKClicked() {
    PlaySound(m_okButton);
    // Raised before the registration starts, so listeners hear of the press before they can hear
    // of its answer.
    OnScreenShown().Raise();
    // The answer may come after the screen has gone.
    NotificationRegistration::Register(
        [screen = Handle<BreedingSuccessScreen>(this)](bool success, const std::string& messageOrToken) {
            // With the screen gone, a success still reaches the listeners, while a failure is
            // dropped without a log entry.
            if (screen) {
                screen->OnNotificationRegistered(success, messageOrToken);
            } else if (success) {
                OnNotifsAllowed().Raise();
            }
        });
    // Run by the manager and not by this screen, because the next line leaves it. The routine
    // touches no member; it polls every 0.1 seconds and logs the result.
    CoroutineManager::Instance()->StartRoutine(WaitForRegistration());
    Trigger("GoToNursery");
}

// A refusal or an error ends here with a log entry; listeners are told of success alone.
void BreedingSuccessScreen::OnNotificationRegistered(bool success, const std::string& messageOrToken) {
    if (!success) {
        Log::Info(LogID::BREEDING, "Notifications error! Message: {0}", messageOrToken);
        return;
    }
    // The token identifies the device, so it stays out of the log.
    Log::Info(LogID::BREEDING, "Notifications allowed");
    OnNotifsAllowed().Raise();
}

Routine BreedingSuccessScreen::WaitForRegistration() {
    while (!Ombrel::Notifications::NotificationPermissions::Instance()->HasRegistered()) co_await WaitSeconds(0.1f);
    Log::Info(LogID::BREEDING, "Register success!!");
}

void BreedingSuccessSetup::Describe(Type<BreedingSuccessSetup>& type) {
    type.Required("breedingSuccessCat1", &BreedingSuccessSetup::m_breedingSuccessCat1)
        .Required("breedingSuccessCat2", &BreedingSuccessSetup::m_breedingSuccessCat2)
        .Optional("animators", &BreedingSuccessSetup::m_animators)
        .Optional("variations", &BreedingSuccessSetup::m_variations)
        .Optional("key", &BreedingSuccessSetup::m_key)
        .Optional("motherIdles", &BreedingSuccessSetup::m_motherIdles)
        .Optional("fatherIdles", &BreedingSuccessSetup::m_fatherIdles);
}

void BreedingSuccessSetup::Initialise(const CatPtr& mother, const CatPtr& father) {
    Object().SetActive(true);
    // The lower limit of 1 keeps the range from being empty or reversed when the field is 0 or
    // negative.
    m_variation = Random::Shared().Range(0, std::max(1, m_variations));
    // Each parent is paired with its own agent and idle list, while both use the same variation,
    // so their poses belong to one staging.
    for (const auto& [agent, cat, idles] : {std::tuple{m_breedingSuccessCat1, mother, &m_motherIdles},
                                            std::tuple{m_breedingSuccessCat2, father, &m_fatherIdles}}) {
        agent->Initialise(cat);
        agent->SetCanPet(true);
        // A list shorter than the number of variations is allowed: with one entry and variation 1,
        // that parent is given no staged idle.
        if (m_variation < static_cast<int>(idles->size())) agent->PlaySanctuaryIdleByIndex((*idles)[m_variation]);
    }
    // The animators get the same number as the cats, which keeps their movement in step with the
    // chosen idles.
    for (const auto& animator : m_animators) {
        if (animator) animator->SetInteger(m_key, m_variation);
    }
}
