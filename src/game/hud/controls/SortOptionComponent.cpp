/*
 * At creation it writes its sort option's number into the toggle, so that the toggle stands for
 * that number; Send forwards the same number through the authored binding.
 */
#include "game/hud/controls/SortOptionComponent.h"

#include "engine/assets/Type.h"
#include "game/hud/controls/VOSKToggle.h"

VELMORA_TYPE(SortOptionComponent)

void SortOptionComponent::Describe(Type<SortOptionComponent>& type) {
    type.Optional("sendWhenTrue", &SortOptionComponent::m_sendWhenTrue)
        .Required("selectedOption", &SortOptionComponent::m_selectedOption)
        .Required("valueToggle", &SortOptionComponent::m_valueToggle)
        .Optional("sendTo", &SortOptionComponent::m_sendTo)
        .Method("Send", &SortOptionComponent::Send);
}

void SortOptionComponent::Send(bool optionSelected) {
    // Switching off sends nothing, and with sendWhenTrue cleared neither does switching on.
    if (optionSelected && m_sendWhenTrue) m_sendTo.Invoke(EnumValue(m_selectedOption));
}

void SortOptionComponent::OnCreate() {
    m_valueToggle->SetValue(EnumValue(m_selectedOption));
}
