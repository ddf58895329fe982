#pragma once

#include <optional>

#include "game/app/views/VOSKUIPopup.h"
#include "game/balancing/economy/RewardTables.h"

class Animator;
class Camera;
class PropDisplayAmountUI;
class RewardComposite;
class VOSKButton;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Shows what the player has just received. Collecting flies the currencies to the HUD and closes the popup, with any
/// popup above it. The reward flow opens it with the trigger "RewardPopup"; a video may add to the reward first.
class RewardPopup : public VOSKUIPopup {
public:
    struct RewardPopupParams : ViewEnterParams {
        Balancing::RewardData Reward;
        /// A closed box that the player taps open first.
        bool ShowGiftBox = false;
        /// Keeps the HUD's experience bar button.
        bool ShowXpComponent = true;
        /// An extra for watching a video; none offers no video.
        std::optional<Balancing::RewardData> IVIReward;
        std::string IVIReference;
        /// Below 0 the normal header.
        int LeaderboardRank = -1;
    };

    static void Describe(Type<RewardPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PerformCustomBackBehaviour() override;

    void OpenOnClick();
    void InitUINoGiftBox() { OpenOnClick(); }
    void CollectOnClick();
    void DoubleOnClick();
    /// Whether the video that adds to the reward may be offered.
    static bool EligibleForIVI();
    /// The first line of shown rewards opens its tooltips upwards, the lines below downwards.
    void SetupTooltipSides();

    bool IVIIncreaseSucceeded() const { return m_iviSucceeded; }
    const std::vector<Handle<PropDisplayAmountUI>>& PropCells() const { return m_propCells; }

private:
    void InitialiseReward();
    void AnimateRewardArea();
    void OnVideoEnded(bool watched);
    Routine IncreaseReward();
    void LaunchFlyUp();
    void OnFlyUpComplete();

    Handle<Animator> m_animator;
    Handle<SceneObject> m_giftBox2D, m_giftBox3D, m_openBoxButton, m_rewardArea;
    Handle<VOSKButton> m_collectButton;
    Handle<RewardComposite> m_rewardComposite;
    Handle<SceneObject> m_rewardParent;
    Handle<PropDisplayAmountUI> m_propCellTemplate;
    Handle<SceneObject> m_iviContainer;
    Handle<RewardComposite> m_iviComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_iviMultiplierText;
    Handle<SceneObject> m_iviSoftCurrencyIcon;
    std::vector<Handle<SceneObject>> m_iviOptionObjects;
    Handle<SceneObject> m_softIcon, m_premiumIcon, m_xpIcon, m_catXPIcon, m_photoEnergyIcon;
    Handle<SceneObject> m_normalHeader, m_leaderboardHeader;
    Handle<Ombrel::UI::LocaliseTextBase> m_placementText;
    Handle<Camera> m_popupCamera;

    std::shared_ptr<RewardPopupParams> m_params;
    bool m_iviSucceeded = false;
    std::vector<Handle<PropDisplayAmountUI>> m_propCells;
};
