/*
 * Shows the selected room's row in the panel, with one of three containers active: unlocked,
 * locked or still to come. The current room is read when `SetRoom` runs, so the panel has to be
 * set again after a move.
 */
#include "game/sanctuary/rooms/selection/RoomSelectionRoomDisplayUI.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/RoomTable.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/sanctuary/rooms/RoomManager.h"

VELMORA_TYPE(RoomSelectionRoomDisplayUI)

void RoomSelectionRoomDisplayUI::Describe(Type<RoomSelectionRoomDisplayUI>& type) {
    type.Required("unlockedContainer", &RoomSelectionRoomDisplayUI::m_unlockedContainer)
        .Required("lockedContainer", &RoomSelectionRoomDisplayUI::m_lockedContainer)
        .Required("comingSoonContainer", &RoomSelectionRoomDisplayUI::m_comingSoonContainer)
        .Required("changeRoomButton", &RoomSelectionRoomDisplayUI::m_changeRoomButton)
        .Required("roomComposite", &RoomSelectionRoomDisplayUI::m_roomComposite);
}

void RoomSelectionRoomDisplayUI::SetRoom(const RoomPtr& data) const {
    const RoomManager& rooms = *GameContext::Instance()->RoomManager;
    // A negative id stands for the rooms to come and rules out both of the other containers.
    const bool exists = data->RoomID >= 0;
    m_unlockedContainer->SetActive(exists && rooms.IsRoomUnlocked(data->RoomID));
    m_lockedContainer->SetActive(exists && !rooms.IsRoomUnlocked(data->RoomID));
    m_comingSoonContainer->SetActive(!exists);
    m_roomComposite->Show(data);
    // A locked room leaves the button interactable; the popup's `ChangeRoom` does nothing for it.
    m_changeRoomButton->SetInteractable(data->RoomID != rooms.CurrentRoomID());
}
