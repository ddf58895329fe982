/*
 * Shows a club icon by its number, loading the portrait through the ProfileIconUISettings asset,
 * and lets a selectable option show its tick or report a click. A click changes nothing in the
 * option itself; it goes to the popup, whose SetProfileIcon then ticks the chosen option and
 * clears the rest.
 */
#include "game/photo/social/ProfilePhoto.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/presentation/ProfileIconUISettings.h"
#include "game/photo/social/EditClubProfilePopup.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(ProfilePhoto)
VELMORA_TYPE(ProfilePhotoOption)

void ProfilePhoto::Describe(Type<ProfilePhoto>& type) {
    type.Required("spriteAsyncImage", &ProfilePhoto::m_spriteAsyncImage);
}

void ProfilePhoto::SetProfileIcon(int profilePicIndex) {
    // A negative index keeps the last picture and m_profilePicIndex as they are, as when a server
    // reply lacks the icon field.
    if (profilePicIndex < 0) return;
    m_profilePicIndex = profilePicIndex;
    m_spriteAsyncImage->LoadSprite(
        Assets::Load<ProfileIconUISettings>("config/ui/ProfileIcons")->GetPortrait(profilePicIndex));
}

void ProfilePhotoOption::Describe(Type<ProfilePhotoOption>& type) {
    type.Base<ProfilePhoto>()
        .Optional("showWhenTicked", &ProfilePhotoOption::m_showWhenTicked)
        .Optional("showWhenNotTicked", &ProfilePhotoOption::m_showWhenNotTicked)
        .Method("OnPictureSelected", &ProfilePhotoOption::OnPictureSelected);
}

void ProfilePhotoOption::SetTicked(bool ticked) {
    for (const auto& object : m_showWhenTicked) object->SetActive(ticked);
    for (const auto& object : m_showWhenNotTicked) object->SetActive(!ticked);
}

void ProfilePhotoOption::OnPictureSelected() {
    GameContext::Instance()->EditClubProfilePopup->SetProfileIcon(ProfilePicIndex());
}
