#pragma once

#include "engine/async/Routine.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/hud/frame/IPlayerLevelView.h"

class ProfilePhoto;
class ProgressBar;
class TextGraphic;
namespace Ombrel::UI {
class SpriteAsyncImage;
}

/// A level's number, on the background of its tier.
class UserLevelTierPopulator : public Component {
public:
    static void Describe(Type<UserLevelTierPopulator>& type);

    void Init(int level);

private:
    Handle<TextGraphic> m_levelText;
    Handle<Ombrel::UI::SpriteAsyncImage> m_backingImage;
    bool m_fancySprite = false;
};

/// The player's corner of the HUD: their icon, their level, their followers and the way to the next level. A rise in
/// level starts the level-up flow: the widget keeps the old level, the HUD's counters stand still and the home's popups
/// wait, until the level-up popup has been seen. Views that must not be interrupted hold the popup back.
class UserXPComponent : public Component, public IPlayerLevelView {
public:
    static void Describe(Type<UserXPComponent>& type);

    /// While set, a level-up flow waits before it opens its popup.
    static bool ProgLevelPopupBlocked();
    static void SetProgLevelPopupBlocked(bool blocked);
    /// True while a flow waits for the hold to end.
    static bool LevelupFlowScheduled();
    static Event<>& OnLevelUpFlowStarted();
    static Event<>& OnLevelUpFlowEnded();

    /// Called by the HUD for every change, unless that is paused.
    void OnUserXPUpdated() override;
    void Refresh();
    void SetLevel(int level, int xp);
    bool NeedsRefreshing() const;
    void ShowToast(int xpEarned);
    void RefreshProfileIcon() override;
    static bool IsLevelUpPopupOpen();

    int XPShown() const { return m_xpAmountShown; }
    int LevelShown() const { return m_levelShown; }

private:
    Routine ShowProgLevelUpRoutine(int oldLevel);
    Routine ClaimRewardRoutine(int oldLevel, int newLevel);
    Routine HideGainedAfterDelay();

    Handle<TextGraphic> m_levelText;
    Handle<ProgressBar> m_xpBar;
    Handle<UserLevelTierPopulator> m_tierBadge;
    Handle<ProfilePhoto> m_profileImage;
    Handle<SceneObject> m_gainedAnimUI;
    Handle<TextGraphic> m_gainedAnimAmountText;

    int m_previousXPShown = -1;
    int m_previousLevelShown = -1;
    int m_xpAmountShown = -1;
    int m_levelShown = -1;
};
