/*
 * Keeps a control's look in step with the pointer, the selection and its own interactable flag.
 * The handlers record what happened in a flag and call RefreshState, which works out the one
 * resulting state and hands it to the virtual OnStateChanged when it differs from the last.
 * Enabling hands the state on without that comparison.
 */
#include "engine/canvas/controls/Selectable.h"

#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Graphic.h"

void Selectable::Describe(Type<Selectable>& type) {
    type.Needs<RectTransform>()
        .Optional("interactable", &Selectable::m_interactable)
        .Optional("targetGraphic", &Selectable::m_targetGraphic)
        .Optional("pressedTint", &Selectable::m_pressedTint)
        .Optional("disabledTint", &Selectable::m_disabledTint)
        .Optional("face", &Selectable::m_face)
        .Optional("sinkDepth", &Selectable::m_sinkDepth)
        .Method("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::EffectOn(&Object()).interactable;
}

// A press that starts while the control or a group above it is not interactable does not count,
// even if that changes before the release.
void Selectable::OnPointerDown(PointerEvent&) {
    m_down = IsInteractable();
    RefreshState();
}

void Selectable::OnPointerUp(PointerEvent&) {
    m_down = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    m_inside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    m_inside = false;
    RefreshState();
}

void Selectable::OnSelectionChanged(bool selected) {
    m_selected = selected;
    RefreshState();
}

void Selectable::OnEnable() {
    m_state = ComputeState();
    OnStateChanged(m_state, true);
}

// Leaves m_sunk alone, so a face that was down is raised by the OnStateChanged call in OnEnable.
void Selectable::OnDisable() {
    m_down = m_inside = m_selected = false;
}

Selectable::State Selectable::ComputeState() const {
    // A group that is deaf for the length of a transition does not grey out its controls.
    if (!m_interactable) return State::Disabled;
    // m_down lasts until the release, so a finger that slides off lifts the control and one that
    // slides back presses it again.
    if (m_down && m_inside) return State::Pressed;
    if (m_selected) return State::Selected;
    return m_inside ? State::Highlighted : State::Normal;
}

void Selectable::RefreshState() {
    if (!IsActiveAndEnabled() || ComputeState() == m_state) return;
    m_state = ComputeState();
    OnStateChanged(m_state, false);
}

void Selectable::OnStateChanged(State state, bool) {
    if (m_targetGraphic) {
        m_targetGraphic->SetTint(state == State::Pressed    ? m_pressedTint
                                 : state == State::Disabled ? m_disabledTint
                                                            : Colour::White());
    }
    // The face moves by an offset, and only when m_sunk disagrees with the state, so repeats do
    // not add up: at depth 8, y goes from 20 to 12 and back to 20.
    if (!m_face || m_sunk == (state == State::Pressed)) return;
    m_sunk = !m_sunk;
    m_face->SetAnchoredPosition(m_face->AnchoredPosition() + Vec2(0, m_sunk ? -m_sinkDepth : m_sinkDepth));
}
