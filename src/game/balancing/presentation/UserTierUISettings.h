#pragma once

#include "engine/assets/Assets.h"
#include "engine/render/Gradient.h"
#include "lib/content/bundles/BundleResourceField.h"

/// How each tier of the player's ladder looks. It ships with the game, as "config/ui/UserTiers".
///
/// Tiers and sub-tiers count from 1, and any beyond the last listed looks like the last. One below 1 has no look: no
/// picture, and white.
class UserTierUISettings : public Asset {
public:
    struct UserTierUIData {
        static void Describe(Type<UserTierUIData>& type);

        SpriteResourceField TierBGSprite;
        SpriteResourceField TierBGFancySprite;
        Gradient TierGradient;
        Colour TierColor{1};
        std::vector<Colour> SubTiers;
    };

    static void Describe(Type<UserTierUISettings>& type);

    const SpriteResourceField& GetTierBGSprite(int userTier, bool fancySprite) const;
    const Gradient& GetTierGradient(int userTier) const { return Tier(userTier).TierGradient; }
    Colour GetTierColor(int userTier) const { return Tier(userTier).TierColor; }
    Colour GetSubTierColor(int userTier, int userSubTier) const;

private:
    const UserTierUIData& Tier(int userTier) const;

    std::vector<UserTierUIData> m_userTierUIData;
};
