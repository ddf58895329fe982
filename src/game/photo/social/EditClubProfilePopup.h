#pragma once

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIPopup.h"

#include "lib/text/components/LocaliseTextBase.h"

class InputField;
class ProfilePhoto;
class ProfilePhotoOption;

/// Where the player names their club and picks its icon. A typed name is trimmed and goes through the back end's
/// filter before it is sent. A refused change leaves the popup open, with the player's choices in place. A name left
/// empty keeps the one before, and a name that reaches the limit stops there, each with a word to the player.
class EditClubProfilePopup : public VOSKUIPopup {
public:
    static void Describe(Type<EditClubProfilePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    void SetProfileIcon(int iconIndex);
    void OnEditEnd();
    void OnValueChanged();
    Routine ConfirmOnClick();

protected:
    void OnCreate() override;

private:
    Task<> PurifyNameString(std::string name);

    Handle<InputField> m_inputField;
    Handle<LocaliseTextBase> m_notice;
    Handle<ProfilePhoto> m_profile;
    std::vector<Handle<ProfilePhotoOption>> m_profileImageList;

    std::string m_currentName;
    int m_currentIconIndex = 0;
    Task<> m_filtering;
};

/// On any button that opens the club profile.
class EditProfileButton : public Component {
public:
    static void Describe(Type<EditProfileButton>& type);

    void GoToProfile();
};
