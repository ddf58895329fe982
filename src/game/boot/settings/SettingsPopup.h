#pragma once

#include "game/app/views/VOSKUIPopup.h"

class Badges;
class VOSKToggle;

/// The settings: a row of tab toggles, and an object for each tab.
/// It opens on the inbox while that has messages the player has not seen.
class SettingsPopup : public VOSKUIPopup {
public:
    static constexpr int InboxTabIndex = 1;

    static void Describe(Type<SettingsPopup>& type);

    void OnViewEnter(const ViewParams& params) override;
    void OnViewExit() override;
    /// Closes the language or graphics menu if one is open, and otherwise the popup.
    void PerformCustomBackBehaviour() override;

    /// Every tab toggle calls this.
    void SetCurrentTab(bool on);
    void ForceToTab(int num);
    void OnClosePopup() { ClosePopup(); }

private:
    std::vector<Handle<SceneObject>> m_tabs;
    std::vector<Handle<VOSKToggle>> m_tabToggles;
    void RefreshInboxBadge();

    Handle<SceneObject> m_menusContainer;
    Handle<Badges> m_inboxBadge;
};
