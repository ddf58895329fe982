/*
 * Runs the tabbed settings popup and keeps its inbox badge up to date. Entering subscribes to the
 * inbox and leaving unsubscribes, with one direct refresh on entry for the state that existed
 * before the subscription. Which tab shows is not stored here: it is read from the toggles
 * whenever one of them turns on.
 */
#include "game/boot/settings/SettingsPopup.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/events/inbox/InboxManager.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/controls/VOSKToggle.h"
#include "lib/content/audio/AudioManager.h"

VELMORA_TYPE(SettingsPopup)

void SettingsPopup::Describe(Type<SettingsPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("tabs", &SettingsPopup::m_tabs)
        .Required("tabToggles", &SettingsPopup::m_tabToggles)
        .Required("menusContainer", &SettingsPopup::m_menusContainer)
        .Optional("inboxBadge", &SettingsPopup::m_inboxBadge)
        .Method("SetCurrentTab", &SettingsPopup::SetCurrentTab)
        .Method("ForceToTab", &SettingsPopup::ForceToTab)
        .Method("OnClosePopup", &SettingsPopup::OnClosePopup);
}

void SettingsPopup::OnViewEnter(const ViewParams& params) {
    VOSKUIPopup::OnViewEnter(params);
    const auto& inbox = GameContext::Instance()->InboxManager;
    if (inbox) inbox->OnUpdateBadges.Subscribe(this, &SettingsPopup::RefreshInboxBadge);
    if (inbox && inbox->HasNewMessages()) ForceToTab(InboxTabIndex);
    RefreshInboxBadge();
}

void SettingsPopup::RefreshInboxBadge() {
    const auto& inbox = GameContext::Instance()->InboxManager;
    if (!m_inboxBadge) return;
    if (inbox && inbox->HasNewMessages()) return m_inboxBadge->SetBadgeActive(BadgeTypes::Exclamation, true);
    m_inboxBadge->DisableAll();
}

void SettingsPopup::OnViewExit() {
    if (const auto& inbox = GameContext::Instance()->InboxManager) inbox->OnUpdateBadges.Unsubscribe(this);
    VOSKUIPopup::OnViewExit();
    AudioManager::Instance()->FlushProfileValues();
}

void SettingsPopup::PerformCustomBackBehaviour() {
    if (!m_menusContainer->IsActiveSelf()) return ClosePopup();
    m_menusContainer->SetActive(false);
}

void SettingsPopup::SetCurrentTab(bool on) {
    // A toggle that turns off reports here too; the one that turns on does the work for both.
    if (!on) return;
    // Lists of unequal length are handled up to the shorter one: with four tabs and three toggles,
    // the fourth tab is left as it is.
    for (size_t i = 0; i < std::min(m_tabs.size(), m_tabToggles.size()); ++i)
        m_tabs[i]->SetActive(m_tabToggles[i]->IsOn());
}

void SettingsPopup::ForceToTab(int num) {
    if (num >= 0 && num < std::ssize(m_tabToggles)) m_tabToggles[num]->SetIsOn(true);
    // Called directly so that the tabs are right even if the toggle was already on and reported no
    // change. A number out of range leaves the toggles alone and just shows the tab already
    // chosen.
    SetCurrentTab(true);
}
