#pragma once

#include "game/app/views/VOSKUIPopup.h"

class VOSKToggle;

/// The settings: a row of tab toggles, and an object for each tab.
// TODO(events): the inbox tab, the badge on its toggle, and opening on it while there are unseen messages.
class SettingsPopup : public VOSKUIPopup {
public:
    static void Describe(Type<SettingsPopup>& type);

    // TODO(events): the inbox as the second tab, with its badge; open on it when it has new messages.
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
    Handle<SceneObject> m_menusContainer;
};
