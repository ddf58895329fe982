#pragma once

#include "game/sanctuary/rooms/selection/RoomViews.h"

class VOSKButton;

/// The panel of the `RoomSelectionPopup` that shows the selected room as unlocked, locked or still to come.
class RoomSelectionRoomDisplayUI : public Component {
public:
    static void Describe(Type<RoomSelectionRoomDisplayUI>& type);

    void SetRoom(const RoomPtr& data) const;

private:
    Handle<SceneObject> m_unlockedContainer, m_lockedContainer, m_comingSoonContainer;
    Handle<VOSKButton> m_changeRoomButton;
    Handle<RoomComposite> m_roomComposite;
};
