/*
 * Polls the toggle late in the frame and repaints the listed graphics when its on or interactable
 * state differs from the pair last painted. That pair starts empty, so the first poll that has a
 * toggle paints whatever the state is. UpdateState can also be called directly; it records the
 * pair too, so the next poll does not repeat the work.
 */
#include "game/hud/controls/ToggleColourSwitcher.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/Graphic.h"
#include "lib/ui/theme/MasterColourList.h"

VELMORA_TYPE(ToggleColourSwitcher)

void ToggleColourSwitcher::ColourToggleObject::Describe(Type<ColourToggleObject>& type) {
    type.Required("targets", &ColourToggleObject::Targets)
        .Required("active", &ColourToggleObject::ActiveColourKey)
        .Required("inactive", &ColourToggleObject::InactiveColourKey)
        .Required("uninteractable", &ColourToggleObject::UnInteractableColourKey);
}

void ToggleColourSwitcher::Describe(Type<ToggleColourSwitcher>& type) {
    type.Required("colours", &ToggleColourSwitcher::ColourToggleObjects)
        .Method("UpdateState", &ToggleColourSwitcher::UpdateState);
}

void ToggleColourSwitcher::UpdateState() {
    if (!m_toggle) return;
    m_shown = {m_toggle->IsOn(), m_toggle->Interactable()};
    for (const auto& entry : ColourToggleObjects) {
        // Interactable is tested first, so a toggle that is on but cannot be used takes the
        // uninteractable colour, not the active one.
        const std::string& key = !m_toggle->Interactable() ? entry.UnInteractableColourKey
                                 : m_toggle->IsOn()        ? entry.ActiveColourKey
                                                           : entry.InactiveColourKey;
        for (const auto& target : entry.Targets)
            target->SetColour(Ombrel::UI::MasterColourList::Instance()->GetColour(key).Colour);
    }
}

void ToggleColourSwitcher::OnLateUpdate() {
    if (m_toggle && m_shown != std::pair(m_toggle->IsOn(), m_toggle->Interactable())) UpdateState();
}
