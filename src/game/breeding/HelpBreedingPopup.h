#pragma once

#include <vector>

#include "game/app/views/VOSKUIPopup.h"

class NewGeneBadge;
namespace Ombrel::UI {
class SuperToggle;
}

/// Breeding explained in tabs, one page a tab; it opens on the first, with its "New" badge played afresh.
class HelpBreedingPopup : public VOSKUIPopup {
public:
    static void Describe(Type<HelpBreedingPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    /// Turns on tab n alone and shows its page alone.
    void SelectTab(int tab);
    /// From the tabs' changes: once one is on, each page follows its tab.
    void SetCurrentTab(bool on);

private:
    std::vector<Handle<Ombrel::UI::SuperToggle>> m_tabToggles;
    std::vector<Handle<SceneObject>> m_tabObjects;
    Handle<NewGeneBadge> m_newGeneBadge;
};
