/*
 * Lets the player choose between the copy of the game on this device and the one in the cloud, and
 * passes the choice to the conflict's callback. Show stores the conflict and fills the summaries,
 * Pick records a side and opens the confirm step, OnBack drops the choice, and OnConfirm hides the
 * popup and reports the copy. The conflict and the selected side are the state these steps share.
 * The smaller components each write one value of a copy's summary into a label, and a missing
 * summary is shown as a blank one.
 */
#include "game/cloud/VOSKCloudConflictPopup.h"

#include "device/DeviceProfile.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/LogID.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/TimeFormatters.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(CloudSaveIdentifierComposite)
VELMORA_TYPE(CloudSaveConfirmState)
VELMORA_TYPE(VOSKCloudConflictPopup)
VELMORA_TYPE(CloudSaveIdentifierCatSpacesComponent)
VELMORA_TYPE(CloudSaveIdentifierCatsOwnedCountComponent)
VELMORA_TYPE(CloudSaveIdentifierFollowersComponent)
VELMORA_TYPE(CloudSaveIdentifierPhotoCountComponent)
VELMORA_TYPE(CloudSaveIdentifierPlayTimeComponent)
VELMORA_TYPE(CloudSaveIdentifierProfileNameComponent)
VELMORA_TYPE(CloudSaveIdentifierCurrencyComponent)
VELMORA_TYPE(CloudSaveIdentifierSaveTimeComponent)
VELMORA_TYPE(CloudSaveIdentifierSolvaneIdComponent)
VELMORA_TYPE(CloudSaveIdentifierPanel)

namespace {

std::string Translate(const char* key) {
    return LocalisationManager::Instance()->Translate(key);
}

}  // namespace

// These parts are declared required because UpdateState uses its labels without testing them.
void CloudSaveConfirmState::Describe(Type<CloudSaveConfirmState>& type) {
    type.Required("localIcon", &CloudSaveConfirmState::m_localIcon)
        .Required("cloudIcon", &CloudSaveConfirmState::m_cloudIcon)
        .Required("localDelete", &CloudSaveConfirmState::m_localDelete)
        .Required("cloudDelete", &CloudSaveConfirmState::m_cloudDelete)
        .Required("confirmButton", &CloudSaveConfirmState::m_confirmButton)
        .Required("keepLabel", &CloudSaveConfirmState::m_keepLabel)
        .Required("discardLabel", &CloudSaveConfirmState::m_discardLabel)
        .Required("keepIcon", &CloudSaveConfirmState::m_keepIcon)
        .Required("discardIcon", &CloudSaveConfirmState::m_discardIcon);
}

// Sets both halves of the question together, so the kept and the discarded side are always
// opposites. For the cloud, the keep icon is m_cloudIcon, the discard icon is m_localDelete, and
// the labels name cloud and then local. The titles go in as finished translations, so a language
// change needs another call.
void CloudSaveConfirmState::UpdateState(bool isCloud) {
    m_confirmButton->SetKey(isCloud ? "cloudsave.keep_cloud_button" : "cloudsave.keep_local_button");
    m_keepIcon->SetSprite(isCloud ? m_cloudIcon : m_localIcon);
    m_discardIcon->SetSprite(isCloud ? m_localDelete : m_cloudDelete);
    m_keepLabel->UpdateParameters(Translate(isCloud ? "cloudsave.cloud_title" : "cloudsave.local_title"));
    m_discardLabel->UpdateParameters(Translate(isCloud ? "cloudsave.local_title" : "cloudsave.cloud_title"));
}

// The parts that Show and Pick use untested, such as the animator and the confirm state, are
// required. The two that only matter when this device has no copy are optional and tested before
// use. The button handlers are registered by name, so the string and the method have to be kept in
// step.
void VOSKCloudConflictPopup::Describe(Type<VOSKCloudConflictPopup>& type) {
    type.Required("animator", &VOSKCloudConflictPopup::m_animator)
        .Required("local", &VOSKCloudConflictPopup::m_local)
        .Required("cloud", &VOSKCloudConflictPopup::m_cloud)
        .Required("confirmPopup", &VOSKCloudConflictPopup::m_confirmPopup)
        .Required("confirm", &VOSKCloudConflictPopup::m_confirm)
        .Required("confirmState", &VOSKCloudConflictPopup::m_confirmState)
        .Required("cloudSourceLabel", &VOSKCloudConflictPopup::m_cloudSourceLabel)
        .Optional("noLocalCopy", &VOSKCloudConflictPopup::m_noLocalCopy)
        .Optional("localOnly", &VOSKCloudConflictPopup::m_localOnly)
        .Method("OnUseLocal", &VOSKCloudConflictPopup::OnUseLocal)
        .Method("OnUseCloud", &VOSKCloudConflictPopup::OnUseCloud)
        .Method("OnBack", &VOSKCloudConflictPopup::OnBack)
        .Method("OnConfirm", &VOSKCloudConflictPopup::OnConfirm)
        .Method("ShowDetails", &VOSKCloudConflictPopup::ShowDetails)
        .Method("HideDetails", &VOSKCloudConflictPopup::HideDetails);
}

// Gives a blank summary for a null profile, a profile without an identifier, or an identifier of
// another type, so the views need no null case. The result refers to the shared blank or to the
// profile's own data: use it at once and do not keep it beyond the profile.
const VOSKCloudSaveIdentifier& VOSKCloudConflictPopup::SummaryOf(const Ombrel::CloudSave::CloudProfilePtr& profile) {
    static const VOSKCloudSaveIdentifier blank;
    const auto* summary =
        profile ? dynamic_cast<const VOSKCloudSaveIdentifier*>(profile->CloudIdentifier().get()) : nullptr;
    return summary ? *summary : blank;
}

// Accepts a null conflict: both sides then show blank summaries, and the picks do nothing.
void VOSKCloudConflictPopup::Show(std::shared_ptr<VOSKCloudSaveHelper::CloudConflict> conflict) {
    Object().SetActive(true);
    Log::Info(LogID::CLOUD_SAVE, "VOSKCloudConflictPopup.Show called");
    m_cloudConflict = std::move(conflict);
    const bool hasLocal = m_cloudConflict && m_cloudConflict->LocalProfile;
    // Needs m_cloudConflict, so it comes after the assignment above.
    ShowSummaries();
    // Without a copy on this device there is nothing to keep on that side.
    for (const auto& part : m_localOnly) {
        if (part) part->SetActive(hasLocal);
    }
    if (m_noLocalCopy) m_noLocalCopy->SetActive(!hasLocal);
    Log::Info(LogID::CLOUD_SAVE, "VOSKCloudConflictPopup.Show Reached the end");
    m_animator->Play("CloudConflictIntro");
    // Every platform other than "android" gets the Apple subtitle.
    const bool android = Device::DeviceProfile::Current().platform == "android";
    m_cloudSourceLabel->SetKey(android ? "cloudsave.google.cloud_subtitle" : "cloudsave.apple.cloud_subtitle");
}

// Fills all the summary views from the stored conflict. It can run again at any time, and a
// language change uses it to rewrite the numbers and dates without touching the animation or the
// choice.
void VOSKCloudConflictPopup::ShowSummaries() {
    const bool hasLocal = m_cloudConflict && m_cloudConflict->LocalProfile;
    for (const auto& view : m_local) {
        if (view) view->Show(SummaryOf(hasLocal ? m_cloudConflict->LocalProfile : nullptr));
    }
    for (const auto& view : m_cloud) {
        if (view) view->Show(SummaryOf(m_cloudConflict ? m_cloudConflict->ServerProfile : nullptr));
    }
    // The confirm view has a copy to show only once a side is picked; until then it is left alone.
    if (m_selectedProfile != SaveProfile::None && m_cloudConflict && m_confirm) {
        m_confirm->Show(SummaryOf(m_selectedProfile == SaveProfile::Cloud ? m_cloudConflict->ServerProfile
                                                                          : m_cloudConflict->LocalProfile));
    }
}

void VOSKCloudConflictPopup::OnLanguageChanged() {
    ShowSummaries();
    // The names of the kept and the discarded copy are translations of their own, passed in as they stood.
    if (m_selectedProfile != SaveProfile::None && m_cloudConflict) {
        m_confirmState->UpdateState(m_selectedProfile == SaveProfile::Cloud);
    }
}

// Dereferences the conflict without a test, so each caller checks it first. The confirm view and
// its texts are filled before the trigger, so they are ready when the animation starts.
void VOSKCloudConflictPopup::Pick(SaveProfile profile) {
    m_selectedProfile = profile;
    const bool isCloud = profile == SaveProfile::Cloud;
    const auto& copy = isCloud ? m_cloudConflict->ServerProfile : m_cloudConflict->LocalProfile;
    m_confirm->Show(SummaryOf(copy));
    m_confirmState->UpdateState(isCloud);
    m_animator->SetTrigger("ProfilePopup");
}

void VOSKCloudConflictPopup::OnUseLocal() {
    Log::Info(LogID::CLOUD_SAVE, "Cloud Conflict Popup OnUseLocal");
    // Without a local copy there is nothing to keep, so the press is ignored even if its button
    // can still be reached.
    if (!m_cloudConflict || !m_cloudConflict->LocalProfile) return;
    Pick(SaveProfile::Local);
}

void VOSKCloudConflictPopup::OnUseCloud() {
    Log::Info(LogID::CLOUD_SAVE, "Cloud Conflict Popup OnUseCloud");
    if (!m_cloudConflict) return;
    Pick(SaveProfile::Cloud);
}

void VOSKCloudConflictPopup::OnBack() {
    Log::Info(LogID::CLOUD_SAVE, "Cloud Conflict Popup OnBack");
    // Only the choice is cleared. The conflict stays, so the player can pick again, and a confirm
    // that arrives meanwhile is turned back by OnConfirm.
    m_selectedProfile = SaveProfile::None;
    m_animator->SetTrigger("Cancel");
}

// Ends the popup's work on a conflict. Taking the conflict out of the member also means that a
// second press finds none and lands in the branch for a missing choice instead of calling the
// callback twice.
void VOSKCloudConflictPopup::OnConfirm() {
    Log::Info(LogID::CLOUD_SAVE, "Cloud Conflict Popup OnConfirm");
    if (m_selectedProfile == SaveProfile::None || !m_cloudConflict) {
        Log::Error(LogID::CLOUD_SAVE, "User somehow tried to confirm a None profile, send them back to the pick stage");
        OnBack();
        return;
    }
    // The callback clears the helper's conflict while it runs, so take what it needs first.
    const auto conflict = std::exchange(m_cloudConflict, nullptr);
    const auto chosen = m_selectedProfile == SaveProfile::Cloud ? conflict->ServerProfile : conflict->LocalProfile;
    // Hidden before the callback runs: if the callback shows the popup again for another conflict,
    // this line does not hide it afterwards.
    Object().SetActive(false);
    if (conflict->OnSelectedCallback) conflict->OnSelectedCallback(chosen);
}

// Opens the comparison by animation alone; the choice and the conflict stay as they are.
void VOSKCloudConflictPopup::ShowDetails() {
    m_animator->SetTrigger("ComparePopup");
}

void VOSKCloudConflictPopup::HideDetails() {
    m_animator->SetTrigger("CloseComparePopup");
}

// Takes the input scope, the back key and the language event while the popup is enabled. OnDisable
// gives back all three, so anything added here needs its counterpart there.
void VOSKCloudConflictPopup::OnEnable() {
    Log::Info(LogID::CLOUD_SAVE, "Cloud Conflict Popup enabled");
    // Usable even where another step holds input off.
    m_inputScope.emplace(true, "Cloud Conflict Popup", false, 0.5f);
    // Only a confirmed copy closes it: the back key neither closes it nor reaches the views beneath.
    if (const auto flow = FlowManager::Instance()) flow->OnBackButtonPressedOverride.Subscribe(this, [] {});
    // Dates and numbers are written in the language of the moment.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &VOSKCloudConflictPopup::OnLanguageChanged);
}

void VOSKCloudConflictPopup::OnDisable() {
    Log::Info(LogID::CLOUD_SAVE, "Cloud Conflict Popup disabled");
    // The flow manager can be absent, so it is tested here as it is in OnEnable. The subscription
    // is found by this object's address, and leaving it behind would keep the back key blocked.
    if (const auto flow = FlowManager::Instance()) flow->OnBackButtonPressedOverride.Unsubscribe(this);
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this, &VOSKCloudConflictPopup::OnLanguageChanged);
    if (!m_inputScope) {
        Log::Warning(LogID::CLOUD_SAVE, "Object disabled without being enabled, will not dispose the input scope");
        return;
    }
    // Destroying the scope ends this popup's hold on input.
    m_inputScope.reset();
}

// Registers the base class's label under the component's own type, so that each component offers
// the same optional "label". The body stands in this source file, so a new component that calls it
// is best described here too.
template <class T>
void ACloudSaveIdentifierView::DescribeLabel(Type<T>& type) {
    type.Optional("label", &ACloudSaveIdentifierView::m_label);
}

void CloudSaveIdentifierCatSpacesComponent::Describe(Type<CloudSaveIdentifierCatSpacesComponent>& type) {
    DescribeLabel(type);
}
void CloudSaveIdentifierCatsOwnedCountComponent::Describe(Type<CloudSaveIdentifierCatsOwnedCountComponent>& type) {
    DescribeLabel(type);
}
void CloudSaveIdentifierFollowersComponent::Describe(Type<CloudSaveIdentifierFollowersComponent>& type) {
    DescribeLabel(type);
}
void CloudSaveIdentifierPhotoCountComponent::Describe(Type<CloudSaveIdentifierPhotoCountComponent>& type) {
    DescribeLabel(type);
}
void CloudSaveIdentifierPlayTimeComponent::Describe(Type<CloudSaveIdentifierPlayTimeComponent>& type) {
    DescribeLabel(type);
}
void CloudSaveIdentifierProfileNameComponent::Describe(Type<CloudSaveIdentifierProfileNameComponent>& type) {
    DescribeLabel(type);
}

// Uses the label that was assigned, or else looks for a SmartText on the component's own object
// and remembers it. If neither exists the text is dropped without a log entry, and the next call
// looks again.
void ACloudSaveIdentifierView::SetLabel(std::string text) {
    if (!m_label) m_label = Object().GetComponent<Ombrel::UI::SmartText>();
    if (m_label) m_label->SetText(std::move(text));
}

void CloudSaveIdentifierCatSpacesComponent::Show(const VOSKCloudSaveIdentifier& value) {
    SetLabel(std::to_string(value.Spaces()));
}

void CloudSaveIdentifierCatsOwnedCountComponent::Show(const VOSKCloudSaveIdentifier& value) {
    SetLabel(std::to_string(value.CatsOwned()));
}

void CloudSaveIdentifierFollowersComponent::Show(const VOSKCloudSaveIdentifier& value) {
    // The icon tag and the number form one text, so a single label shows both.
    SetLabel(Ombrel::Localisation::FormatShown("<img=XP_ICON/>{0:N0}", value.Followers()));
}

void CloudSaveIdentifierPhotoCountComponent::Show(const VOSKCloudSaveIdentifier& value) {
    SetLabel(std::to_string(value.PhotoCount()));
}

void CloudSaveIdentifierPlayTimeComponent::Show(const VOSKCloudSaveIdentifier& value) {
    SetLabel(
        Ombrel::Localisation::TimeSpanFormatter::UnixTimeSpanToFormattedString(value.OverallPlayTime(), true, true));
}

void CloudSaveIdentifierProfileNameComponent::Show(const VOSKCloudSaveIdentifier& value) {
    SetLabel(value.SocialProfileName());
}

void CloudSaveIdentifierCurrencyComponent::Describe(Type<CloudSaveIdentifierCurrencyComponent>& type) {
    DescribeLabel(type);
    // The label comes from the shared helper; only the choice of currency is this component's own.
    type.Optional("currencyType", &CloudSaveIdentifierCurrencyComponent::m_currencyType);
}

void CloudSaveIdentifierCurrencyComponent::Show(const VOSKCloudSaveIdentifier& value) {
    // One flag picks both icon and amount, so they cannot disagree. Any type other than Premium
    // shows the soft currency.
    const bool premium = m_currencyType == CurrencyType::Premium;
    SetLabel(Ombrel::Localisation::FormatShown("<IMG={0}/>{1:N0}", premium ? "PREMIUM_CURRENCY" : "SOFT_CURRENCY",
                                               premium ? value.PC() : value.SC()));
}

void CloudSaveIdentifierSaveTimeComponent::Describe(Type<CloudSaveIdentifierSaveTimeComponent>& type) {
    DescribeLabel(type);
    type.Optional("formatStyle", &CloudSaveIdentifierSaveTimeComponent::m_formatStyle)
        .Optional("useShortMonth", &CloudSaveIdentifierSaveTimeComponent::m_useShortMonth);
}

void CloudSaveIdentifierSaveTimeComponent::Show(const VOSKCloudSaveIdentifier& value) {
    // The style is a plain cast of m_formatStyle, with no range check, so the value set for it
    // must be one of FormatStyle's.
    SetLabel(Ombrel::Localisation::DateFormatter::ToFormatedDate(
        value.SaveTimestamp(), static_cast<Ombrel::Localisation::FormatStyle>(m_formatStyle), m_useShortMonth));
}

void CloudSaveIdentifierSolvaneIdComponent::Describe(Type<CloudSaveIdentifierSolvaneIdComponent>& type) {
    // This label is a LocaliseTextBase, not the base class's SmartText, so it is registered
    // directly and not through DescribeLabel.
    type.Optional("label", &CloudSaveIdentifierSolvaneIdComponent::m_label);
}

void CloudSaveIdentifierSolvaneIdComponent::Show(const VOSKCloudSaveIdentifier& value) {
    if (!m_label) m_label = Object().GetComponent<Ombrel::UI::LocaliseTextBase>();
    // The id goes in as a parameter of a localised text, which keeps the wording around it
    // translatable.
    if (m_label) m_label->UpdateParameters(value.Solvane());
}

void CloudSaveIdentifierPanel::Describe(Type<CloudSaveIdentifierPanel>& type) {
    type.Required("saveTime", &CloudSaveIdentifierPanel::m_saveTime)
        .Required("solvane", &CloudSaveIdentifierPanel::m_solvane)
        .Required("catCount", &CloudSaveIdentifierPanel::m_catCount)
        .Required("followers", &CloudSaveIdentifierPanel::m_followers);
}

// Writes four values at once into labels that are required and so not tested. Unlike the single
// components it uses a fixed date style and plain digits: 12345 followers appear as "12345",
// without an icon.
void CloudSaveIdentifierPanel::ShowIdentifier(const VOSKCloudSaveIdentifier& identifier) {
    m_saveTime->SetText(Ombrel::Localisation::DateFormatter::ToFormatedDate(
        identifier.SaveTimestamp(), Ombrel::Localisation::FormatStyle::DateAndTime, false));
    m_solvane->SetText(std::to_string(identifier.Solvane()));
    m_catCount->SetText(std::to_string(identifier.CatsOwned()));
    m_followers->SetText(std::to_string(identifier.Followers()));
}
