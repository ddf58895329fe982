#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/sanctuary/rooms/selection/RoomViews.h"

class RoomSelectionButtonUI;
class RoomSelectionRoomDisplayUI;

/// Lets the player look through the rooms and move to another. The move happens behind the loading screen.
class RoomSelectionPopup : public VOSKUIPopup {
public:
    static void Describe(Type<RoomSelectionPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    void RoomButtonPressed(RoomPtr roomData);
    /// To the selected room, if that is unlocked.
    void ChangeRoom();

private:
    Routine ChangeRoomRoutine(int roomID);
    static Routine EnterRoom(int roomID);
    Routine CloseWhenOnTop();

    Handle<SceneObject> m_buttonContainer;
    Handle<RoomSelectionButtonUI> m_buttonTemplate;
    Handle<RoomSelectionButtonUI> m_comingSoonButtonTemplate;
    Handle<RoomSelectionRoomDisplayUI> m_currentRoomDisplayUI;

    std::vector<Handle<RoomSelectionButtonUI>> m_roomButtons;
    Handle<RoomSelectionButtonUI> m_comingSoonButton;
    RoomPtr m_currentActiveRoomData;
};
