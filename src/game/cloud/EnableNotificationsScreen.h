#pragma once

#include "engine/base/Event.h"
#include "game/app/params/EnableNotificationsParams.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/model/cats/CatData.h"

class Camera;
class CatAgent;

/// Asks the player, with one of their cats on stage, to let the game send notifications. Whatever the answer, it
/// goes back to the screen before. The sanctuary opens it once the breeding energy is spent, until the player has
/// been asked.
class EnableNotificationsScreen : public VOSKUIScreen {
public:
    using EnterParams = EnableNotificationsParams;

    static void Describe(Type<EnableNotificationsScreen>& type);
    /// For analytics.
    static Event<>& OnScreenShown();
    /// The player allowed notifications here.
    static Event<>& OnNotifsAllowed();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    Task<> PreExitCoroutine() override;

    void OnConfirmClicked();
    void OnNotNowClicked();

private:
    Routine Confirm();

    Handle<CatAgent> m_catAgent;
    Handle<Camera> m_camera3d;
    bool m_asking = false;
};
