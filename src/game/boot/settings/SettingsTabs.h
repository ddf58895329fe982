#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "game/app/views/ASettingsTab.h"

class Slider;
class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The volume and mute of one sound bus. Moving the slider of a muted bus unmutes it.
class VolumeControl : public Component {
public:
    enum class Bus { SFX, Music, Atmosphere };

    static void Describe(Type<VolumeControl>& type);

    void OnVolumeChanged(float newVolume);
    void ToggleMute();

private:
    void OnEnable() override;
    void ShowMute() const;

    Bus m_bus = Bus::SFX;
    Handle<Slider> m_slider;
    Handle<SceneObject> m_unmutedUI, m_mutedUI;
    std::vector<Handle<SceneObject>> m_mutedSliderObjects;
};
VELMORA_ENUM(VolumeControl::Bus, SFX, Music, Atmosphere)

/// The first tab: the volumes, and the ways to the language and graphics menus.
class SettingsTab : public ASettingsTab {
public:
    static void Describe(Type<SettingsTab>& type);

    void LanguagesOnClick() { ShowMenu(m_languagePopup); }
    void GraphicsOnClick() { ShowMenu(m_graphicsPopup); }

private:
    void OnDisable() override { m_menusContainer->SetActive(false); }
    void ShowMenu(const Handle<SceneObject>& menu) const;

    Handle<SceneObject> m_menusContainer, m_languagePopup, m_graphicsPopup;
};

/// The maker's tab: help, credits, legal and social pages.
class OmbrelSettingsTab : public ASettingsTab {
public:
    static void Describe(Type<OmbrelSettingsTab>& type);

    void CustomerSupportOnClick();
    void CreditsOnClick();
    void PrivacyPolicy();
    void MoreGamesOnClick();
    /// A page behind the short-link service, such as "velmora/faq".
    void PageOnClick(const std::string& page);

private:
    void OnEnable() override;

    Handle<SceneObject> m_socialMediaContainer;
    /// Each shown only while the address it opens is set.
    Handle<SceneObject> m_supportButton, m_moreGamesButton, m_privacyButton;
    std::vector<Handle<SceneObject>> m_pageButtons;
};
