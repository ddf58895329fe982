#pragma once

#include "engine/canvas/controls/Button.h"
#include "game/sanctuary/rooms/selection/RoomViews.h"

class RoomSelectionPopup;

/// One room's card in the `RoomSelectionPopup`. It has a set of looks for an unlocked room, one for a locked room and
/// one for when it cannot be tapped.
class RoomSelectionButtonUI : public Selectable, public IClickHandler {
public:
    /// One object for each look, of which one at most is active.
    struct ButtonState {
        enum class States { Hidden, Idle, Selected, Pressed };

        static void Describe(Type<ButtonState>& type);
        void SetState(States state) const;

        Handle<SceneObject> idle, selected;
        /// Without it, a press looks like a selection.
        Handle<SceneObject> pressed;
    };

    static void Describe(Type<RoomSelectionButtonUI>& type);

    void Initialize(Handle<RoomSelectionPopup> popup, RoomPtr data, bool isSelected);
    const RoomPtr& RoomData() const { return m_roomData; }
    void SetSelected(bool selected);
    void Refresh() const;

    void OnPointerClick(PointerEvent& event) override;

protected:
    void OnStateChanged(State state, bool instant) override;

private:
    const ButtonState& CurrentButtonState() const;
    ButtonState::States CurrentLook() const;

    ButtonState m_lockedButtonState, m_unlockedButtonState, m_disabledButtonState;
    Handle<SceneObject> m_currentRoomIndicator;
    Handle<RoomComposite> m_roomComposite;
    std::string m_clickSFX;

    Handle<RoomSelectionPopup> m_roomSelectionPopup;
    RoomPtr m_roomData;
    bool m_isSelected = false;
};
