#include "game/progression/level/UserXPComponent.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/helpers/ProgressBar.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/presentation/UserTierUISettings.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/photo/social/ProfilePhoto.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(UserLevelTierPopulator)
VELMORA_TYPE(UserXPComponent)

void UserLevelTierPopulator::Describe(Type<UserLevelTierPopulator>& type) {
    type.Required("levelText", &UserLevelTierPopulator::m_levelText)
        .Required("backingImage", &UserLevelTierPopulator::m_backingImage)
        .Optional("fancySprite", &UserLevelTierPopulator::m_fancySprite);
}

void UserLevelTierPopulator::Init(int level) {
    const int tier = BalancingManager::Get<UserXPRequiredBalancingData>().GetUserTier(level).Tier;
    const UserTierUISettings& looks = GameContext::Instance()->VOSKUserManager->UserTierUISettings();
    m_levelText->SetText(FormatValue(level, "N0"));
    m_backingImage->LoadSprite(looks.GetTierBGSprite(tier, m_fancySprite));
}

void UserXPComponent::Describe(Type<UserXPComponent>& type) {
    type.Required("levelText", &UserXPComponent::m_levelText)
        .Required("xpBar", &UserXPComponent::m_xpBar)
        .Optional("tierBadge", &UserXPComponent::m_tierBadge)
        .Required("profileImage", &UserXPComponent::m_profileImage);
}

void UserXPComponent::Refresh() {
    if (const VOSKUser* user = VOSKUser::Current()) SetLevel(user->UserLevel(), user->UserXPTowardsNextLevel());
}

void UserXPComponent::SetLevel(int level, int xp) {
    const auto& levels = BalancingManager::Get<UserXPRequiredBalancingData>();
    m_levelText->SetText(Utils::FormatFollowersToString(levels.ConvertLevelToTotalFollowers(level) + xp));

    const auto next = levels.GetDataForLevel(level + 1);
    const auto required = static_cast<float>(next ? next->XpRequired : 0);
    m_xpBar->SetProgress(Maths::InverseLerp(0, required, static_cast<float>(xp)));
    if (m_tierBadge) m_tierBadge->Init(level);
}

void UserXPComponent::RefreshProfileIcon() {
    if (const VOSKUser* user = VOSKUser::Current()) m_profileImage->SetProfileIcon(user->SocialProfileIconIndex());
}
