/*
 * Keeps the missions button hidden and sets its badges from what MissionManager reports. Both a
 * change of the visible flag and the component's enabling end in RefreshMissionButton, which reads
 * the manager afresh.
 */
#include "game/progression/missions/MissionFrameUI.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/progression/missions/MissionManager.h"

VELMORA_TYPE(MissionFrameUI)

void MissionFrameUI::Describe(Type<MissionFrameUI>& type) {
    type.Required("missionsButton", &MissionFrameUI::m_missionsButton).Optional("badges", &MissionFrameUI::m_badges);
}

void MissionFrameUI::SetMissionsButtonActive(bool visible) {
    if (visible == m_missionsVisable) return;
    m_missionsVisable = visible;
    RefreshMissionButton(false);
}

void MissionFrameUI::RefreshMissionButton(bool forceNewBadge) {
    m_missionsButton->SetActive(false);
    const auto& missions = GameContext::Instance()->MissionManager;
    // A complete mission takes precedence: the method returns before it asks about new ones.
    if (missions && missions->AnyMissionComplete()) {
        SetAllBadgesActive(BadgeTypes::Collect, true);
        return;
    }
    // forceNewBadge lights the badge even while there is no manager to ask.
    SetAllBadgesActive(BadgeTypes::New, forceNewBadge || (missions && missions->AnyNewMissions()));
}

void MissionFrameUI::SetAllBadgesActive(BadgeTypes badge, bool active) {
    for (const auto& badges : m_badges) {
        if (badges) badges->SetBadgeActive(badge, active);
    }
}
