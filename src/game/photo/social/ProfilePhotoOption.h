#pragma once

#include <vector>

#include "game/hud/profile/ProfilePhoto.h"

/// One of the icons that the club profile offers.
class ProfilePhotoOption : public ProfilePhoto {
public:
    static void Describe(Type<ProfilePhotoOption>& type);

    void SetTicked(bool ticked);
    void OnPictureSelected();

private:
    std::vector<Handle<SceneObject>> m_showWhenTicked, m_showWhenNotTicked;
};
