#include "engine/canvas/controls/Button.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(Button)

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>().Optional("onClick", &Button::m_onClick);
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (m_swappedClick) {
        // Kept alive for the call: the swap may give the button its own click back meanwhile.
        const auto click = m_swappedClick;
        click();
        return;
    }
    InvokeOwnClick();
}

void Button::InvokeOwnClick() {
    m_onClick.Invoke();
    OnClick.Raise();
}
