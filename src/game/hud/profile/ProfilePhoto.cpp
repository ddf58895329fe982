/*
 * Turns a profile icon's index into a portrait from the icon settings and loads it into the image.
 */
#include "game/hud/profile/ProfilePhoto.h"

#include "engine/assets/Type.h"
#include "game/balancing/presentation/ProfileIconUISettings.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(ProfilePhoto)

void ProfilePhoto::Describe(Type<ProfilePhoto>& type) {
    type.Required("spriteAsyncImage", &ProfilePhoto::m_spriteAsyncImage);
}

void ProfilePhoto::SetProfileIcon(int profilePicIndex) {
    // Returning before the assignment keeps the last accepted index, or -1 if there was none.
    if (profilePicIndex < 0) return;
    m_profilePicIndex = profilePicIndex;
    m_spriteAsyncImage->LoadSprite(
        Assets::Load<ProfileIconUISettings>("config/ui/ProfileIcons")->GetPortrait(profilePicIndex));
}
