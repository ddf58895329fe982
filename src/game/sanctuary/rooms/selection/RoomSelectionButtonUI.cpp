/*
 * Draws one room card and passes its taps to the popup. Three sets of looks cover a locked, an
 * unlocked and a disabled card; `Refresh` picks the set, then the look within it, and hides the
 * other two. It runs whenever the selection or the control's own state changes. A tap does not
 * select the card directly: the popup answers by calling `SetSelected` on its cards, which keeps
 * the selection in one place.
 */
#include "game/sanctuary/rooms/selection/RoomSelectionButtonUI.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/RoomTable.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "game/sanctuary/rooms/selection/RoomSelectionPopup.h"
#include "lib/ui/kit/InterfaceSound.h"

void RoomSelectionButtonUI::ButtonState::Describe(Type<ButtonState>& type) {
    type.Required("idle", &ButtonState::idle)
        .Required("selected", &ButtonState::selected)
        .Optional("pressed", &ButtonState::pressed);
}

void RoomSelectionButtonUI::ButtonState::SetState(States state) const {
    // `pressed` is optional. Without this fallback, a press would match neither of the other two
    // objects and the card would go blank.
    if (state == States::Pressed && !pressed) state = States::Selected;
    // `Hidden` equals none of the three looks compared here, so it switches every object of the
    // set off.
    idle->SetActive(state == States::Idle);
    selected->SetActive(state == States::Selected);
    if (pressed) pressed->SetActive(state == States::Pressed);
}

VELMORA_TYPE(RoomSelectionButtonUI)

void RoomSelectionButtonUI::Describe(Type<RoomSelectionButtonUI>& type) {
    type.Base<Selectable>()
        .Required("lockedButtonState", &RoomSelectionButtonUI::m_lockedButtonState)
        .Required("unlockedButtonState", &RoomSelectionButtonUI::m_unlockedButtonState)
        .Required("disabledButtonState", &RoomSelectionButtonUI::m_disabledButtonState)
        .Required("currentRoomIndicator", &RoomSelectionButtonUI::m_currentRoomIndicator)
        .Required("roomComposite", &RoomSelectionButtonUI::m_roomComposite)
        .Optional("clickSFX", &RoomSelectionButtonUI::m_clickSFX)
        .Names("sound");
}

void RoomSelectionButtonUI::Initialize(Handle<RoomSelectionPopup> popup, RoomPtr data, bool isSelected) {
    m_roomSelectionPopup = std::move(popup);
    m_roomData = std::move(data);
    m_roomComposite->Show(m_roomData);
    // Comes last because it ends in `Refresh`, which needs the row stored above.
    SetSelected(isSelected);
}

void RoomSelectionButtonUI::SetSelected(bool selected) {
    m_isSelected = selected;
    Refresh();
}

void RoomSelectionButtonUI::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    PlayInterfaceSound(m_clickSFX);
    m_roomSelectionPopup->RoomButtonPressed(m_roomData);
}

void RoomSelectionButtonUI::OnStateChanged(State state, bool instant) {
    Selectable::OnStateChanged(state, instant);
    Refresh();
}

void RoomSelectionButtonUI::Refresh() const {
    // The control can report a state change before `Initialize` has supplied a row. An inactive
    // card is skipped too, so it must be active before `Initialize` for its looks to be set there.
    if (!m_roomData || !Object().IsActiveInHierarchy()) return;
    m_currentRoomIndicator->SetActive(m_roomData->RoomID == GameContext::Instance()->RoomManager->CurrentRoomID());

    // The sets may share objects, so the one to show goes last.
    for (const ButtonState* set : {&m_lockedButtonState, &m_unlockedButtonState, &m_disabledButtonState}) {
        if (set != &CurrentButtonState()) set->SetState(ButtonState::States::Hidden);
    }
    CurrentButtonState().SetState(CurrentLook());
}

const RoomSelectionButtonUI::ButtonState& RoomSelectionButtonUI::CurrentButtonState() const {
    // Comes before the lock test: a disabled card uses the disabled set whether its room is locked
    // or not.
    if (!IsInteractable()) return m_disabledButtonState;
    const bool isUnlocked = GameContext::Instance()->RoomManager->IsRoomUnlocked(m_roomData->RoomID);
    return isUnlocked ? m_unlockedButtonState : m_lockedButtonState;
}

RoomSelectionButtonUI::ButtonState::States RoomSelectionButtonUI::CurrentLook() const {
    // The disabled set shows its idle look even for the selected card.
    if (!IsInteractable()) return ButtonState::States::Idle;
    // Selection outranks a press, so pressing the selected card does not change its look.
    if (m_isSelected) return ButtonState::States::Selected;
    return CurrentState() == State::Pressed ? ButtonState::States::Pressed : ButtonState::States::Idle;
}
