#pragma once

#include "game/app/views/AGameView.h"
#include "lib/ui/flow/UIView.h"

/// The base of the game's screens. Whenever one is entered or uncovered it sets the HUD and the 3D scene behind it from
/// its settings. It blocks input while the HUD plays its intro, and does not leave before the HUD's outro has ended.
class VOSKUIScreen : public UIScreen, public AGameView {
public:
    static void Describe(Type<VOSKUIScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    Task<> PreExitCoroutine() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;

    void RefreshNavigation() override;
    void OnIntroAnimFinished() override;
    void OnOutroAnimFinished() override;

protected:
    void OnCreate() override;
    /// The home shows the controls at its right and the settings; no other screen does.
    virtual bool ShowsHomeControls() const { return false; }

private:
    void Refresh3DScenes() const;
    Routine DisableInputDuringIntroAnimCoroutine();

    bool m_showEventsButton = false;
};
