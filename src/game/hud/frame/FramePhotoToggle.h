#pragma once

#include "engine/scene/Component.h"
#include "game/app/views/FrameState.h"
#include "game/hud/layout/StoredPlacements.h"

class Animator;
class VOSKButton;

/// The HUD's switch between taking a photo and arranging the furniture. It offers whichever the player is not doing,
/// and moves up out of the way of a carousel.
class FramePhotoToggle : public Component {
public:
    using PhotoToggleState = ::PhotoToggleState;

    /// A button that only looks like a toggle. Like one, it shows `selected` while a tap would select it.
    struct FakePhotoToggle {
        static void Describe(Type<FakePhotoToggle>& type);

        void SetState(bool isSelected) const;
        void SetInteractable(bool state) const;
        void TurnOff() const { SetInteractable(false); }

        Handle<VOSKButton> Button;
        Handle<SceneObject> Selected, Inactive, Disabled;
    };

    static void Describe(Type<FramePhotoToggle>& type);

    /// Shows or hides the switch, and then `SetSection`.
    void SetState(PhotoToggleState state);
    void SetSection(PhotoToggleState state);
    /// From the next `SetSection` on.
    void AllowPhotoButton(bool allowed) { m_allowPhotoButton = allowed; }

private:
    void OnDisable() override;

    Handle<Animator> m_animator;
    std::string m_showBool;
    RectSettings m_centerPos, m_upperPos;
    Handle<RectTransform> m_rect;
    Handle<VOSKButton> m_cameraButton, m_furnitureButton;
    float m_animTime = 1;

    const RectSettings* m_prevRectSettings = nullptr;
    PhotoToggleState m_state = PhotoToggleState::Off;
    bool m_allowPhotoButton = true;
};
