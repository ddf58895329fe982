/*
 * Lets the player edit a club name and icon in a popup, holding both choices in members until they
 * are confirmed. Entering the view loads the user's present values; the edit handler then updates
 * m_currentName, and a click on an option updates m_currentIconIndex. A changed name starts an
 * asynchronous filter call in m_filtering, which may rewrite m_currentName when it answers.
 * Confirming waits for that call, sends the pair if either part differs from the user's, and
 * closes the popup.
 */
#include "game/photo/social/EditClubProfilePopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "engine/canvas/controls/InputField.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/breeding/NameManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/photo/social/ProfilePhotoOption.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/backend/services/PurifyService.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(EditClubProfilePopup)
VELMORA_TYPE(EditProfileButton)

void EditClubProfilePopup::Describe(Type<EditClubProfilePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("inputField", &EditClubProfilePopup::m_inputField)
        .Required("notice", &EditClubProfilePopup::m_notice)
        .Required("profile", &EditClubProfilePopup::m_profile)
        .Required("profileImageList", &EditClubProfilePopup::m_profileImageList)
        .Method("OnEditEnd", &EditClubProfilePopup::OnEditEnd)
        .Method("OnValueChanged", &EditClubProfilePopup::OnValueChanged)
        .Method("ConfirmOnClick", &EditClubProfilePopup::ConfirmOnClick);
}

void EditClubProfilePopup::OnCreate() {
    VOSKUIPopup::OnCreate();
    // ProfilePhotoOption::OnPictureSelected reaches the popup through this pointer, so it has to
    // be set before an option can be clicked.
    GameContext::Instance()->EditClubProfilePopup = this;
    m_inputField->SetCharacterLimit(NameManager::Instance()->CharacterLimit());
}

void EditClubProfilePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // A filter call left from an earlier visit could still answer and overwrite the name loaded
    // below.
    m_filtering.Cancel();
    const VOSKUser& user = *GameContext::Instance()->VOSKUser;
    m_inputField->SetTextWithoutNotify(user.SocialProfileName());
    m_currentName = Strings::Trim(m_inputField->Text());
    m_notice->Object().SetActive(false);
    SetProfileIcon(user.SocialProfileIconIndex());
}

void EditClubProfilePopup::SetProfileIcon(int iconIndex) {
    m_currentIconIndex = iconIndex;
    m_profile->SetProfileIcon(iconIndex);
    for (int i = 0; i < std::ssize(m_profileImageList); ++i) {
        m_profileImageList[i]->SetProfileIcon(i);
        // An option's place in the list is its icon number, so reordering the list changes what it
        // offers. With iconIndex 2 the third option is ticked and the others are cleared.
        m_profileImageList[i]->SetTicked(i == iconIndex);
    }
}

void EditClubProfilePopup::OnValueChanged() {
    const int limit = m_inputField->CharacterLimit();
    // The length is counted in code points, not bytes: "né" counts as 2, though it takes 3 bytes
    // in UTF-8. A limit of 0 or less means no limit, and the notice stays hidden.
    const bool full = limit > 0 && std::ssize(Utf::ToUtf32(m_inputField->Text())) >= limit;
    m_notice->Object().SetActive(full);
    if (full) m_notice->SetText("profile.name_limit", limit);
}

void EditClubProfilePopup::OnEditEnd() {
    const std::string typed = NameManager::Typed(m_inputField->Text());
    if (typed.empty()) {
        m_notice->Object().SetActive(true);
        m_notice->SetKey("profile.name_empty");
    }
    const bool changed = !typed.empty() && typed != m_currentName;
    if (changed) m_currentName = typed;
    // The field is rewritten even when nothing changed, which puts the last name back after an
    // empty entry.
    m_inputField->SetTextWithoutNotify(m_currentName);
    if (!changed) return;

    NameManager::Instance()->OnCustomNameEntered();
    // The answer about an earlier name is of no use any more.
    m_filtering.Cancel();
    m_filtering = PurifyNameString(typed);
}

Task<> EditClubProfilePopup::PurifyNameString(std::string name) {
    using namespace Ombrel::Solvane;
    const auto purified =
        co_await SolvaneManager::Instance()->GetOrAddService<Services::PurifyService>()->PurifyString(name);
    // The popup may be gone by the time the answer comes, so IsDestroyed is tested before a member
    // is touched.
    if (IsDestroyed() || !purified || Strings::Trim(*purified).empty()) co_return;
    m_currentName = Strings::Trim(*purified);
    // Text the player has typed since the call began is kept; the field takes the filtered name
    // only if it still shows the one sent.
    if (m_inputField->Text() == name) m_inputField->SetTextWithoutNotify(m_currentName);
}

Routine EditClubProfilePopup::ConfirmOnClick() {
    m_inputField->EndEditing();
    {
        const EnableInputScope block(false, "EditClubProfilePopup", true);
        // Until the filter is done m_currentName may still change, and the comparison and the
        // request below must use its final value.
        co_await WaitUntil([this] { return m_filtering.IsComplete(); });

        const VOSKUser& user = *GameContext::Instance()->VOSKUser;
        if (m_currentName != user.SocialProfileName() || m_currentIconIndex != user.SocialProfileIconIndex()) {
            if (!co_await VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->RenameClub(m_currentName,
                                                                                                m_currentIconIndex))
                co_return;
            ANXTracking::OnUpdateProfile(m_currentName, std::to_string(m_currentIconIndex), 0);
            GameContext::Instance()->VOSKUserManager->SetUserAlias(m_currentName);
            VOSKUserManager::OnProfileChanged().Raise();
        }
    }
    ClosePopup();
}

void EditProfileButton::Describe(Type<EditProfileButton>& type) {
    type.Method("GoToProfile", &EditProfileButton::GoToProfile);
}

void EditProfileButton::GoToProfile() {
    FlowManager::Instance()->Trigger("EditProfilePopup");
}
