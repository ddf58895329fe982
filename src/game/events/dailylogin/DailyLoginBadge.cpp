/*
 * Asks every frame whether a daily reward can be claimed and touches the badge only when the
 * answer changes.
 */
#include "game/events/dailylogin/DailyLoginBadge.h"

#include "engine/assets/Type.h"
#include "game/app/TutorialGate.h"
#include "game/hud/badges/Badges.h"
#include "game/model/VOSKUser.h"

VELMORA_TYPE(DailyLoginBadge)

void DailyLoginBadge::Describe(Type<DailyLoginBadge>& type) {
    type.Required("badges", &DailyLoginBadge::m_badges);
}

void DailyLoginBadge::OnUpdate() {
    const VOSKUser* user = VOSKUser::Current();
    const bool show = TutorialGate::IsFlowComplete() && user && user->CanCollectDailyReward();
    // m_shown starts at -1, which equals neither 0 nor 1, so the first update always sets the
    // badge.
    if (std::exchange(m_shown, show) == static_cast<int>(show)) return;
    if (show) {
        m_badges->SetBadgeActive(BadgeTypes::New, true);
    } else {
        m_badges->DisableAll();
    }
}
