/*
 * Switches an option's two sets of objects with its tick and passes a click on to the club profile
 * popup.
 */
#include "game/photo/social/ProfilePhotoOption.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/photo/social/EditClubProfilePopup.h"

VELMORA_TYPE(ProfilePhotoOption)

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
    // The tick is left to the popup, because the option chosen before has to be unticked as well.
    GameContext::Instance()->EditClubProfilePopup->SetProfileIcon(ProfilePicIndex());
}
