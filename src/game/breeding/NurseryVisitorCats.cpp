/*
 * Shows the visiting cats as portraits, with one shared details panel that opens for the portrait
 * tapped. `ShowVisitorCats` hands each display its cat and index; a tap sends both back through
 * `TogglePanel`, which fills the panel and marks that display. `m_currentCat` and
 * `m_currentDisplay` describe the open panel, and `ClosePanel` clears the two together.
 */
#include "game/breeding/NurseryVisitorCats.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/Graphic.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"

VELMORA_TYPE(NurseryVisitorCats)
VELMORA_TYPE(VisitorCatDisplay)

namespace {

void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void NurseryVisitorCats::Describe(Type<NurseryVisitorCats>& type) {
    type.Optional("displays", &NurseryVisitorCats::m_displays)
        .Optional("specialGuestDisplay", &NurseryVisitorCats::m_specialGuestDisplay)
        .Optional("specialGuestContainer", &NurseryVisitorCats::m_specialGuestContainer)
        .Required("detailsPanel", &NurseryVisitorCats::m_detailsPanel)
        .Required("panelComposite", &NurseryVisitorCats::m_panelComposite)
        .Optional("newGeneBadges", &NurseryVisitorCats::m_newGeneBadges)
        .Optional("arrows", &NurseryVisitorCats::m_arrows)
        .Optional("closeProfilePanelButton", &NurseryVisitorCats::m_closeProfilePanelButton)
        .Method("ShowVisitorCats", &NurseryVisitorCats::ShowVisitorCats)
        .Method("ClosePanel", &NurseryVisitorCats::ClosePanel);
}

void NurseryVisitorCats::OnCreate() {
    Show(m_detailsPanel, false);
    Show(m_closeProfilePanelButton, false);
}

void NurseryVisitorCats::ShowVisitorCats(bool overrideHide) {
    const VOSKUser& user = *VOSKUser::Current();
    const CatPtr special = user.SpecialGuestCat();
    // The guest's container is switched separately from this object, so it needs its own test for
    // `overrideHide`.
    Show(m_specialGuestContainer, !overrideHide && special);
    if (m_specialGuestDisplay && special) m_specialGuestDisplay->Show(special, SpecialGuestIndex());
    const auto visitors = user.GetVisitingCats(false);
    Object().SetActive(!overrideHide);
    if (overrideHide) return;
    for (size_t i = 0; i < m_displays.size(); ++i) {
        if (!m_displays[i]) continue;
        // Displays are filled in visitor order. With three displays and two visitors the third is
        // switched off; with five visitors the last two get no portrait.
        const bool shown = i < visitors.size();
        m_displays[i]->Object().SetActive(shown);
        if (shown) m_displays[i]->Show(visitors[i], static_cast<int>(i));
    }
    // The portraits may now hold other cats, so details opened for an earlier one are closed.
    ClosePanel();
}

// Works as a toggle. With cat 7 open, tapping 7 closes the panel, while tapping 9 closes 7 and
// opens 9. Cats are compared by ID, so a different object for the same cat still counts as the
// same.
void NurseryVisitorCats::TogglePanel(const CatPtr& cat, int index, const Handle<VisitorCatDisplay>& display) {
    // Copied first because `ClosePanel` clears `m_currentCat`; without the copy, a second tap
    // would open the same cat again.
    const CatPtr previous = m_currentCat;
    if (m_detailsPanel && m_detailsPanel->IsActiveSelf()) ClosePanel();
    if (!cat || (previous && previous->ID() == cat->ID())) return;

    m_currentCat = cat;
    // Looked up before the ID is added below, or the first opening would already count as seen.
    const bool seen = std::ranges::find(m_seenCats, cat->ID()) != m_seenCats.end();
    // The badges play the first time a visitor's details open, and never again for that visitor.
    for (const auto& badge : m_newGeneBadges) {
        if (badge) badge->SetFlag(seen);
    }
    if (!seen) m_seenCats.push_back(cat->ID());

    Show(m_detailsPanel, true);
    m_panelComposite->Show(cat);
    m_currentDisplay = display;
    if (m_currentDisplay) m_currentDisplay->ToggleOutline(true);
    // Leaves just the arrow at the tapped portrait's index: index 1 shows the second arrow and
    // hides the rest. An index with no matching arrow hides them all.
    for (size_t j = 0; j < m_arrows.size(); ++j) Show(m_arrows[j], static_cast<int>(j) == index);
    Show(m_closeProfilePanelButton, true);
}

// Can be called with nothing open, as `ShowVisitorCats` may do: the fields are simply cleared
// again. The outline has to go before the display is forgotten, or it would stay lit.
void NurseryVisitorCats::ClosePanel() {
    m_currentCat = nullptr;
    Show(m_detailsPanel, false);
    Show(m_closeProfilePanelButton, false);
    if (m_currentDisplay) m_currentDisplay->ToggleOutline(false);
    m_currentDisplay = nullptr;
}

void VisitorCatDisplay::Describe(Type<VisitorCatDisplay>& type) {
    type.Required("composite", &VisitorCatDisplay::m_composite)
        .Optional("nurseryVisitorCats", &VisitorCatDisplay::m_nurseryVisitorCats)
        .Optional("outlineHighlight", &VisitorCatDisplay::m_outlineHighlight)
        .Optional("portrait", &VisitorCatDisplay::m_portrait)
        .Optional("background", &VisitorCatDisplay::m_background)
        .Optional("default", &VisitorCatDisplay::m_default)
        .Optional("portraitSelected", &VisitorCatDisplay::m_portraitSelected)
        .Optional("backgroundSelected", &VisitorCatDisplay::m_backgroundSelected)
        .Method("OnClick", &VisitorCatDisplay::OnClick);
}

// Keeps the cat and index so that a later tap can pass them on. The index is also the one that
// selects the arrow.
void VisitorCatDisplay::Show(const CatPtr& cat, int index) {
    m_composite->Show(cat);
    m_catData = cat;
    m_index = index;
}

void VisitorCatDisplay::OnClick() {
    // A portrait inside the panel finds it by itself.
    if (!m_nurseryVisitorCats)
        m_nurseryVisitorCats = Object().GetComponentInParent<NurseryVisitorCats>(Inactive::Include);
    if (m_nurseryVisitorCats) m_nurseryVisitorCats->TogglePanel(m_catData, m_index, this);
}

void VisitorCatDisplay::ToggleOutline(bool on) {
    if (m_outlineHighlight) m_outlineHighlight->SetActive(on);
    TintImages(on);
}

void VisitorCatDisplay::TintImages(bool on) {
    // Portrait and background have their own selected colours but share one default.
    if (m_portrait) m_portrait->SetColour(on ? m_portraitSelected : m_default);
    if (m_background) m_background->SetColour(on ? m_backgroundSelected : m_default);
}
