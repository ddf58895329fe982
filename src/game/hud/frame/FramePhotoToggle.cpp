/*
 * Offers at most one of two buttons and slides the whole control between two stored placements.
 * SetState passes the shown flag to the animator and hands over to SetSection, which picks the
 * button, the placement, and whether to jump or tween. m_state and m_prevRectSettings carry the
 * last call into the next, so a repeated call leaves a running tween alone.
 */
#include "game/hud/frame/FramePhotoToggle.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/canvas/layout/Layout.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/model/VOSKUser.h"

VELMORA_TYPE(FramePhotoToggle)

void FramePhotoToggle::Describe(Type<FramePhotoToggle>& type) {
    type.Required("animator", &FramePhotoToggle::m_animator)
        .Required("showBool", &FramePhotoToggle::m_showBool)
        .Required("centerPos", &FramePhotoToggle::m_centerPos)
        .Required("upperPos", &FramePhotoToggle::m_upperPos)
        .Required("rect", &FramePhotoToggle::m_rect)
        .Required("cameraButton", &FramePhotoToggle::m_cameraButton)
        .Required("furnitureButton", &FramePhotoToggle::m_furnitureButton)
        .Optional("animTime", &FramePhotoToggle::m_animTime);
}

void FramePhotoToggle::SetState(PhotoToggleState state) {
    m_animator->SetBool(m_showBool, state != PhotoToggleState::Off);
    SetSection(state);
}

void FramePhotoToggle::SetSection(PhotoToggleState state) {
    using enum PhotoToggleState;
    const VOSKUser* user = VOSKUser::Current();
    // With no current user the button stays tappable; only a user whose cats are all busy blocks
    // it.
    m_cameraButton->SetInteractable(!user || !user->AllCatsBusy());
    m_cameraButton->Object().SetActive((state == Customize || state == Carousel) && m_allowPhotoButton);
    m_furnitureButton->Object().SetActive(state == Photo);

    const PhotoToggleState previous = std::exchange(m_state, state);
    const RectSettings& placement = state == Carousel ? m_upperPos : m_centerPos;
    // Addresses are compared, not contents. The null start differs from both, so the first call
    // always places the rect. From Off it jumps: Off to Carousel lands on m_upperPos at once,
    // while Carousel to Customize then tweens to m_centerPos over m_animTime.
    if (std::exchange(m_prevRectSettings, &placement) != &placement) {
        Tween::KillAll(&*m_rect);
        if (previous == Off) {
            placement.ApplySettings(*m_rect);
        } else {
            placement.AnimateToPosition(*m_rect, m_animTime);
        }
    }
    Layout::RebuildNow(m_rect->Object());
}

void FramePhotoToggle::OnDisable() {
    if (m_rect) Tween::KillAll(&*m_rect, true);
}

void FramePhotoToggle::FakePhotoToggle::Describe(Type<FakePhotoToggle>& type) {
    type.Required("button", &FakePhotoToggle::Button)
        .Optional("selected", &FakePhotoToggle::Selected)
        .Optional("inactive", &FakePhotoToggle::Inactive)
        .Optional("disabled", &FakePhotoToggle::Disabled);
}

void FramePhotoToggle::FakePhotoToggle::SetState(bool isSelected) const {
    // Call SetInteractable first: it leaves the three objects alone, and this flag decides between
    // them. One object is asked to show, so a tappable button with isSelected true shows Inactive.
    const bool interactable = Button->Interactable();
    EngineUtils::SetActiveSafe(Disabled, !interactable);
    EngineUtils::SetActiveSafe(Selected, interactable && !isSelected);
    EngineUtils::SetActiveSafe(Inactive, interactable && isSelected);
}

void FramePhotoToggle::FakePhotoToggle::SetInteractable(bool state) const {
    Button->SetInteractable(state);
}
