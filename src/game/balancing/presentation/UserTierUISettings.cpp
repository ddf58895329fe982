/*
 * Chooses the look of a tier or sub-tier by its number, through one shared helper that clamps high
 * numbers and substitutes a blank look for low ones.
 */
#include "game/balancing/presentation/UserTierUISettings.h"

#include "engine/assets/Type.h"

namespace {

// Lives as long as the program, because the getters return references into it.
const UserTierUISettings::UserTierUIData NoLook;

template <class T>
const T& NthOrLast(const std::vector<T>& list, int number, const T& otherwise) {
    // With three entries, 1 gives index 0 and 5 gives index 2. Numbers below 1 must be caught
    // before the conversion to `size_t`, where -1 would become huge and pick the last entry.
    return number < 1 || list.empty() ? otherwise : list[std::min<size_t>(number, list.size()) - 1];
}

}  // namespace

VELMORA_TYPE(UserTierUISettings)

void UserTierUISettings::UserTierUIData::Describe(Type<UserTierUIData>& type) {
    type.Required("background", &UserTierUIData::TierBGSprite)
        .Required("fancyBackground", &UserTierUIData::TierBGFancySprite)
        .Optional("gradient", &UserTierUIData::TierGradient)
        .Optional("colour", &UserTierUIData::TierColor)
        .Optional("subTiers", &UserTierUIData::SubTiers);
}

void UserTierUISettings::Describe(Type<UserTierUISettings>& type) {
    type.Required("tiers", &UserTierUISettings::m_userTierUIData);
}

const SpriteResourceField& UserTierUISettings::GetTierBGSprite(int userTier, bool fancySprite) const {
    return fancySprite ? Tier(userTier).TierBGFancySprite : Tier(userTier).TierBGSprite;
}

Colour UserTierUISettings::GetSubTierColor(int userTier, int userSubTier) const {
    // A tier that lists no sub-tiers gives white, not the tier's own colour.
    return NthOrLast(Tier(userTier).SubTiers, userSubTier, NoLook.TierColor);
}

const UserTierUISettings::UserTierUIData& UserTierUISettings::Tier(int userTier) const {
    return NthOrLast(m_userTierUIData, userTier, NoLook);
}
