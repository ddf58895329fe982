#pragma once

#include <optional>

#include "game/app/input/EnableInputScope.h"
#include "game/app/views/VOSKUIScreen.h"

class CatData;
class LoadingScreen;

/// The home screen, over the 3D sanctuary, and the only one on which the HUD shows its right-hand column and settings.
/// It holds the room's home view while it has focus, lifts the loading screen once the sanctuary is ready, and on each
/// entry looks for something that should be shown first.
class SanctuaryScreen : public VOSKUIScreen {
public:
    struct EnterParams : ViewEnterParams {
        /// Its profile opens, once.
        std::shared_ptr<const CatData> focusOnCat;
    };

    static constexpr std::string_view ScreenName = "SanctuaryScreen";

    /// Whether it is the current view, with no popup over it.
    static bool HasFocus();
    /// Takes or gives up the room's home view and the HUD's settings button.
    static void ActivateIfThisScreenHasFocus(bool activeState);

    static Routine WaitForSanctuary();
    /// From the end of the game's loading until the HUD has been told to come in: the room may already take touches.
    static bool IsRevealing();
    /// Until the loading screen has gone and the HUD has arrived.
    static Routine WaitForLoadingScreenToClose();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;

protected:
    void OnCreate() override;
    bool ShowsHomeControls() const override { return true; }
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    /// A cat that a gift brought comes home in a puff, as soon as the home is in view.
    void OnCatRewarded(const std::shared_ptr<const CatData>& gift);
    void WelcomeRewardedCats();
    void OnPhaseChangeEnd(const std::string& phaseName, const std::string& viewName);
    Routine RevealSanctuary();
    Routine OpenProfile(std::shared_ptr<const CatData> cat);
    Routine CheckPopups();
    static bool TryGrowUpKitten();
    /// Permission neither given nor asked for, and the breeding energy spent.
    static bool ShouldAskForNotifications();

    /// The loading screen stops touches, but not the back key.
    std::optional<EnableInputScope> m_blockInputUntilReady;
    std::vector<int> m_rewardedCats;
};
