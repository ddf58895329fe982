/*
 * Shows one help page at a time under a row of toggles, pairing the two by their index in lists
 * bound from the scene. Entering the popup selects tab 0 from code; later switches arrive from the
 * toggles themselves through SetCurrentTab.
 */
#include "game/breeding/HelpBreedingPopup.h"

#include "engine/assets/Type.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "lib/ui/widgets/buttons/SuperToggle.h"

VELMORA_TYPE(HelpBreedingPopup)

void HelpBreedingPopup::Describe(Type<HelpBreedingPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("tabToggles", &HelpBreedingPopup::m_tabToggles)
        .Required("tabObjects", &HelpBreedingPopup::m_tabObjects)
        .Optional("newGeneBadge", &HelpBreedingPopup::m_newGeneBadge)
        .Method("SelectTab", &HelpBreedingPopup::SelectTab)
        .Method("SetCurrentTab", &HelpBreedingPopup::SetCurrentTab);
}

void HelpBreedingPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    if (m_newGeneBadge) m_newGeneBadge->ResetFlag();
    SelectTab(0);
    if (m_newGeneBadge) m_newGeneBadge->PlayNewAnimation();
}

void HelpBreedingPopup::SelectTab(int tab) {
    // The shorter list sets the bound: with 4 toggles and 3 pages, indices 0 to 2 are handled and
    // the fourth toggle is left as it was.
    const size_t count = std::min(m_tabToggles.size(), m_tabObjects.size());
    for (size_t index = 0; index < count; ++index) {
        const bool selected = static_cast<int>(index) == tab;
        // Set without notifying, so SetCurrentTab is not called halfway through this loop.
        m_tabToggles[index]->SetIsOnWithoutNotify(selected);
        m_tabObjects[index]->SetActive(selected);
    }
}

void HelpBreedingPopup::SetCurrentTab(bool on) {
    // A toggle going off changes no page; the call for the one going on brings them all in line.
    if (!on) return;
    const size_t count = std::min(m_tabToggles.size(), m_tabObjects.size());
    for (size_t index = 0; index < count; ++index) m_tabObjects[index]->SetActive(m_tabToggles[index]->IsOn());
}
