/*
 * Asks the player to allow notifications, with a cat in front of a frozen picture of the home
 * scene. Entering swaps the home camera and cats for the screen's own, and leaving puts them back.
 * Confirming starts a routine that waits for the player's answer and then returns to the previous
 * screen, whatever the answer was. `m_asking` ties the two buttons together, so that only one
 * request runs at a time.
 */
#include "game/cloud/EnableNotificationsScreen.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Statics.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/cloud/VOSKNotificationManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/sanctuary/RenderTextureScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(EnableNotificationsScreen)

namespace {

// Shared by the whole program and not held by a screen, so listeners can subscribe through the
// static accessors without having one.
Resettable<Event<>> s_onScreenShown, s_onNotifsAllowed;

// The home screen must exist by now, as there is no null case.
Sanctuary3DScreen& Home() {
    return *GameContext::Instance()->Sanctuary3DScreen;
}

}  // namespace

void EnableNotificationsScreen::Describe(Type<EnableNotificationsScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("catAgent", &EnableNotificationsScreen::m_catAgent)
        .Required("camera3d", &EnableNotificationsScreen::m_camera3d)
        .Method("OnConfirmClicked", &EnableNotificationsScreen::OnConfirmClicked)
        .Method("OnNotNowClicked", &EnableNotificationsScreen::OnNotNowClicked);
}

Event<>& EnableNotificationsScreen::OnScreenShown() {
    return *s_onScreenShown;
}

Event<>& EnableNotificationsScreen::OnNotifsAllowed() {
    return *s_onNotifsAllowed;
}

void EnableNotificationsScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // Reset on entry only, so after a confirm both buttons stay dead until the screen is entered
    // again.
    m_asking = false;
    m_camera3d->SetEnabled(true);
    Home().GetCamera()->SetEnabled(false);
    // Missing parameters, or ones of another type, give null here and simply leave the cat out.
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    const CatPtr cat = params ? params->Cat : nullptr;
    m_catAgent->Object().SetActive(cat != nullptr);
    if (cat) {
        m_catAgent->Initialise(cat);
        m_catAgent->SetCanPet(true);
    }
    Home().SetAllCatsVisible(false);
    StartRoutine(RenderTextureScreen::FreezeBackgroundWhenReady(m_camera3d));
    OnScreenShown().Raise();
    ANXTracking::OnNotificationRegisterImpression();
}

Task<> EnableNotificationsScreen::PreExitCoroutine() {
    co_await VOSKUIScreen::PreExitCoroutine();
    // Undoes what `OnViewEnter` did to the home scene; a new change there needs its counterpart
    // here.
    Home().SetAllCatsVisible(true);
    Home().GetCamera()->SetEnabled(true);
    RenderTextureScreen::Clear();
}

void EnableNotificationsScreen::OnConfirmClicked() {
    if (m_asking) return;
    m_asking = true;
    StartRoutine(Confirm());
}

void EnableNotificationsScreen::OnNotNowClicked() {
    // Ignored during a request, because `Confirm` returns to the previous screen itself and a
    // second return would go back too far.
    if (!m_asking) FlowManager::Instance()->ReturnToPreviousScreen();
}

Routine EnableNotificationsScreen::Confirm() {
    auto* notifications = VOSKNotificationManager::Instance();
    const bool granted = co_await notifications->RequestPermissionForNotifications();
    // The permission is checked again after the answer, and both must hold before the device is
    // registered and listeners are told.
    if (granted && notifications->HasPermissionForNotifications()) {
        notifications->RegisterDeviceForPushNotifications();
        OnNotifsAllowed().Raise();
        ANXTracking::OnNotificationRegisterAllow();
    }
    Log::Info(LogID::NOTIFICATIONS, "Notification permission {0}", granted ? "granted" : "refused");
    // The answer can come while screens are still changing, so the return waits for that to end.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    FlowManager::Instance()->ReturnToPreviousScreen();
}
