/*
 * Gives the portrait for a zero-based index, so with three portraits 0 to 2 are listed, while -1
 * and 3 give the generic one.
 */
#include "game/balancing/presentation/ProfileIconUISettings.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(ProfileIconUISettings)

void ProfileIconUISettings::Describe(Type<ProfileIconUISettings>& type) {
    type.Required("portraits", &ProfileIconUISettings::m_portraits)
        .Required("genericPortrait", &ProfileIconUISettings::m_genericPortrait);
}

const SpriteResourceField& ProfileIconUISettings::GetPortrait(int profileIndex) const {
    return profileIndex >= 0 && profileIndex < Count() ? m_portraits[profileIndex] : m_genericPortrait;
}
