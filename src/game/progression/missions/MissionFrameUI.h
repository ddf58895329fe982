#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/hud/badges/Badges.h"

/// The HUD's missions button and its badges. Missions are dormant, so every refresh hides the button; the badges
/// still say whether a mission waits to be collected or is new.
class MissionFrameUI : public Component {
public:
    static void Describe(Type<MissionFrameUI>& type);

    void SetMissionsButtonActive(bool visible);
    void RefreshMissionButton(bool forceNewBadge);
    void SetAllBadgesActive(BadgeTypes badge, bool active);

    bool Visable() const { return m_missionsVisable; }

private:
    void OnEnable() override { RefreshMissionButton(false); }

    Handle<SceneObject> m_missionsButton;
    std::vector<Handle<Badges>> m_badges;
    bool m_missionsVisable = true;
};
