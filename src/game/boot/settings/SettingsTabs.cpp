/*
 * Holds the working parts of two settings tabs. Volume controls reach the audio manager through a
 * table with one row per sound bus, so the same code serves each bus. The first tab switches
 * between two menus that share a container, and the other tab opens outside links and the credits.
 * The volume controls and the link tab read the current state again whenever they are enabled, so
 * changes made elsewhere show up the next time they appear.
 */
#include "game/boot/settings/SettingsTabs.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/hud/helpers/OutsideLinks.h"
#include "game/marketing/consent/ConsentManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/platform/Links.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(VolumeControl)
VELMORA_TYPE(SettingsTab)
VELMORA_TYPE(OmbrelSettingsTab)

namespace {

// The audio manager's four operations for one bus, as member pointers, which spares VolumeControl
// a switch in each method.
struct BusControls {
    float (AudioManager::*volume)() const;
    bool (AudioManager::*muted)() const;
    void (AudioManager::*setVolume)(float);
    void (AudioManager::*toggleMuted)();
};

const BusControls& ControlsOf(VolumeControl::Bus bus) {
    using A = AudioManager;
    // The rows must stand in the order of the Bus enum, whose value is the index: Music is 1 and
    // takes the second row. A new bus needs its row at the matching place, as the lookup has no
    // bounds check.
    static constexpr BusControls Buses[] = {
        {&A::SFXVolume, &A::SFXMuted, &A::SetSFXVolume, &A::ToggleSFXMuted},
        {&A::MusicVolume, &A::MusicMuted, &A::SetMusicVolume, &A::ToggleMusicMuted},
        {&A::AtmosphereVolume, &A::AtmosphereMuted, &A::SetAtmosphereVolume, &A::ToggleAtmosphereMuted},
    };
    return Buses[EnumValue(bus)];
}

template <class Method, class... Args>
auto CallAudio(Method method, Args... arguments) {
    // The manager is looked up on each call, and the deduced return type lets one helper serve the
    // getters as well as the setters that return nothing.
    return std::invoke(method, *AudioManager::Instance(), arguments...);
}

}  // namespace

void VolumeControl::Describe(Type<VolumeControl>& type) {
    type.Required("bus", &VolumeControl::m_bus)
        .Required("slider", &VolumeControl::m_slider)
        .Required("unmutedUI", &VolumeControl::m_unmutedUI)
        .Required("mutedUI", &VolumeControl::m_mutedUI)
        .Optional("mutedSliderObjects", &VolumeControl::m_mutedSliderObjects)
        .Method("OnVolumeChanged", &VolumeControl::OnVolumeChanged)
        .Method("ToggleMute", &VolumeControl::ToggleMute);
}

void VolumeControl::OnVolumeChanged(float newVolume) {
    CallAudio(ControlsOf(m_bus).setVolume, newVolume);
    // ToggleMute only flips the state, so without this test moving the slider of an audible bus
    // would mute it. The volume is set first, so a muted bus comes back at the new level.
    if (CallAudio(ControlsOf(m_bus).muted)) ToggleMute();
}

void VolumeControl::ToggleMute() {
    CallAudio(ControlsOf(m_bus).toggleMuted);
    ShowMute();
}

void VolumeControl::OnEnable() {
    // Set without notifying, because a notification would reach OnVolumeChanged, and merely
    // opening the tab would then unmute a muted bus.
    m_slider->SetValueWithoutNotify(CallAudio(ControlsOf(m_bus).volume));
    ShowMute();
}

void VolumeControl::ShowMute() const {
    // Read back from the manager instead of being tracked here, so the icons follow the real state
    // however it was changed.
    const bool muted = CallAudio(ControlsOf(m_bus).muted);
    m_unmutedUI->SetActive(!muted);
    m_mutedUI->SetActive(muted);
    for (const auto& object : m_mutedSliderObjects) object->SetActive(muted);
}

void SettingsTab::Describe(Type<SettingsTab>& type) {
    type.Base<ASettingsTab>()
        .Required("menusContainer", &SettingsTab::m_menusContainer)
        .Required("languagePopup", &SettingsTab::m_languagePopup)
        .Required("graphicsPopup", &SettingsTab::m_graphicsPopup)
        .Method("LanguagesOnClick", &SettingsTab::LanguagesOnClick)
        .Method("GraphicsOnClick", &SettingsTab::GraphicsOnClick);
}

void SettingsTab::ShowMenu(const Handle<SceneObject>& menu) const {
    // At most one menu is left active, since each is compared with the one asked for. The
    // container is shown last, so that the menu chosen before does not appear for a moment.
    m_languagePopup->SetActive(menu == m_languagePopup);
    m_graphicsPopup->SetActive(menu == m_graphicsPopup);
    m_menusContainer->SetActive(true);
}

void OmbrelSettingsTab::Describe(Type<OmbrelSettingsTab>& type) {
    type.Base<ASettingsTab>()
        .Required("socialMediaContainer", &OmbrelSettingsTab::m_socialMediaContainer)
        .Optional("supportButton", &OmbrelSettingsTab::m_supportButton)
        .Optional("moreGamesButton", &OmbrelSettingsTab::m_moreGamesButton)
        .Optional("pageButtons", &OmbrelSettingsTab::m_pageButtons)
        .Optional("privacyButton", &OmbrelSettingsTab::m_privacyButton)
        .Method("CustomerSupportOnClick", &OmbrelSettingsTab::CustomerSupportOnClick)
        .Method("CreditsOnClick", &OmbrelSettingsTab::CreditsOnClick)
        .Method("PrivacyPolicy", &OmbrelSettingsTab::PrivacyPolicy)
        .Method("MoreGamesOnClick", &OmbrelSettingsTab::MoreGamesOnClick)
        .Method("PageOnClick", &OmbrelSettingsTab::PageOnClick);
}

void OmbrelSettingsTab::OnEnable() {
    ASettingsTab::OnEnable();
    const bool hasPages = OutsideLinks::HasAddress(OutsideLinks::ShortLink(""));
    // One check covers the page buttons and the social block, because PageOnClick builds its
    // addresses through the same ShortLink.
    for (const auto& button : m_pageButtons) button->SetActive(hasPages);
    // Each test asks for the same link that the button's click handler opens, so the two have to
    // change together. These buttons are optional in the scene, hence the null checks.
    if (m_supportButton) m_supportButton->SetActive(OutsideLinks::HasAddress(Ombrel::Core::Links::CustomerSupport()));
    if (m_moreGamesButton) m_moreGamesButton->SetActive(OutsideLinks::HasAddress(Ombrel::Core::Links::MoreGames()));
    if (m_privacyButton) m_privacyButton->SetActive(OutsideLinks::HasAddress(ConsentManager::PrivacyPolicyLink()));
    // Any language whose name starts with "chinese_" hides the social block even when the pages
    // have an address; the page buttons are not affected by the language.
    m_socialMediaContainer->SetActive(hasPages &&
                                      !LocalisationManager::Instance()->CurrentLanguage().starts_with("chinese_"));
}

void OmbrelSettingsTab::CustomerSupportOnClick() {
    OutsideLinks::Open(Ombrel::Core::Links::CustomerSupport());
}
void OmbrelSettingsTab::CreditsOnClick() {
    // The way back is in Credits::OnDoneClick, which triggers "GoToSettings" after the transition.
    FlowManager::Instance()->Trigger("GoToCredits");
}
void OmbrelSettingsTab::MoreGamesOnClick() {
    OutsideLinks::Open(Ombrel::Core::Links::MoreGames());
}
void OmbrelSettingsTab::PageOnClick(const std::string& page) {
    OutsideLinks::Open(OutsideLinks::ShortLink(page));
}

void OmbrelSettingsTab::PrivacyPolicy() {
    OutsideLinks::Open(ConsentManager::PrivacyPolicyLink());
}
