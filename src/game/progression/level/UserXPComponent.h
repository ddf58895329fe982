#pragma once

#include "engine/scene/Component.h"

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

/// The player's corner of the HUD: their icon, their level, their followers and the way to the next level.
// TODO(progression): the toast for gained followers, and the level-up flow, which holds the old level until it is over.
class UserXPComponent : public Component {
public:
    static void Describe(Type<UserXPComponent>& type);

    /// Called by the HUD for every change, unless that is paused.
    void OnUserXPUpdated() { Refresh(); }
    void Refresh();
    void SetLevel(int level, int xp);
    void RefreshProfileIcon();

private:
    Handle<TextGraphic> m_levelText;
    Handle<ProgressBar> m_xpBar;
    Handle<UserLevelTierPopulator> m_tierBadge;
    Handle<ProfilePhoto> m_profileImage;
};
