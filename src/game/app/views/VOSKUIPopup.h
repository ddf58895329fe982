#pragma once

#include "game/app/views/AGameView.h"
#include "lib/ui/flow/UIView.h"

/// The base of the game's popups. Whenever one is entered or uncovered it sets the HUD and the 3D scene behind it from
/// its settings; by default it leaves the 3D scene as it found it. It closes when its outro animation ends. While
/// another popup covers it, its own cross is hidden, so that only the popup on top offers one.
class VOSKUIPopup : public UIPopup, public AGameView {
public:
    static void Describe(Type<VOSKUIPopup>& type);

    VOSKUIPopup();

    /// The popups beneath it are hidden while it is open.
    bool IsFullScreen() const { return m_isFullScreen; }

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;

    void RefreshNavigation() override;
    void OnIntroAnimFinished() override;
    void OnOutroAnimFinished() override;

protected:
    /// Sets the 3D scenes from its own settings, instead of keeping those of the view below.
    bool m_override3DEnvironment = false;
    bool m_isFullScreen = false;
    /// Sets the HUD from its own settings, instead of keeping that of the view below.
    bool m_overrideBaseScreenSettings = true;
    /// Keeping the HUD of the view below, hides its task button, which a window as wide as the screen would cover.
    bool m_hideSagaMapButton = false;

private:
    void Remember3DScenes();
    void Refresh3DScenes() const;
    void FreezeActive3DScene() const;

    /// As they were when the popup was entered.
    std::array<bool, BackdropCount> m_wasBackdropActive{};
    /// Its cross, while another popup hides it.
    Handle<SceneObject> m_hiddenClose;
    /// The HUD as the view below set it, which a popup that keeps it puts back when it is uncovered: one that opened
    /// over it may have set its own.
    std::optional<FrameState> m_frameStateBelow;
};
