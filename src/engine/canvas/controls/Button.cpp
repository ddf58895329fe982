#include "engine/canvas/controls/Button.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(Button)

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>().Optional("onClick", &Button::m_onClick);
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
    OnClick.Raise();
}
