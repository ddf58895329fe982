/*
 * Drives two kinds of tooltip. The shared one is a single object that is moved, switched on and
 * off, and closed again in the late update when a touch ends or moves. The animated ones pass
 * through a controller that remembers which animator is open, so that opening one closes the one
 * before it.
 */
#include "game/hud/layout/Tooltips.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "game/app/params/InfoScrollParams.h"
#include "game/model/items/ItemViews.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(SharedTooltip)
VELMORA_TYPE(TooltipController)
VELMORA_TYPE(TooltipAnimator)

void SharedTooltip::Describe(Type<SharedTooltip>& type) {
    type.Required("tooltip", &SharedTooltip::m_tooltip)
        .Optional("itemComposite", &SharedTooltip::m_itemComposite)
        .Method("OpenTooltip", &SharedTooltip::OpenTooltip)
        .Method("CloseTooltip", &SharedTooltip::CloseTooltip)
        .Method("ToggleTooltip", &SharedTooltip::ToggleTooltip);
}

void SharedTooltip::SetTooltip(Vec3 worldPosition, bool open) {
    // Closing comes first, so that with `open` false the tooltip waits hidden at its new place.
    CloseTooltip();
    RectTransform::Of(*m_tooltip).SetWorldPosition(worldPosition);
    if (open) OpenTooltip();
}

void SharedTooltip::ShowItem(const ItemPtr& item) {
    if (m_itemComposite) m_itemComposite->Show(item);
}

void SharedTooltip::OpenTooltip() {
    m_tooltip->SetActive(true);
    m_activatedThisFrame = true;
}

void SharedTooltip::OnLateUpdate() {
    // OpenTooltip sets the flag and this uses it up, so the touch that opened the tooltip cannot
    // close it in the same pass.
    if (std::exchange(m_activatedThisFrame, false)) return;
    // A delta of (0.06, 0.09) has a length of about 0.108 and dismisses; (0.05, 0.05), at about
    // 0.07, does not.
    const auto dismisses = [](const Touch& touch) { return touch.IsOver() || glm::length(touch.delta) > 0.1f; };
    if (std::ranges::any_of(Input::Touches(), dismisses)) CloseTooltip();
}

void TooltipController::Describe(Type<TooltipController>& type) {
    type.Method("LaunchInfoScrollPopup", &TooltipController::LaunchInfoScrollPopup);
}

void TooltipController::LaunchInfoScrollPopup(int helpType) {
    // Clamping keeps the cast within 0 to 3: -2 becomes 0, and 7 becomes 3.
    const auto type = static_cast<InfoHelpType>(std::clamp(helpType, 0, 3));
    FlowManager::Instance()->Trigger("GoToInfoScrollPopup", std::make_shared<InfoScrollParams>(type));
}

void TooltipController::ShowTooltip(Handle<Animator> animator) {
    if (m_currentAnimator) m_currentAnimator->SetTrigger("Close");
    // A second call with the open animator has just sent it "Close", so null is stored and no
    // "Open" follows.
    m_currentAnimator = animator == m_currentAnimator ? nullptr : animator;
    if (m_currentAnimator) m_currentAnimator->SetTrigger("Open");
}

void TooltipAnimator::Describe(Type<TooltipAnimator>& type) {
    type.Required("tooltipController", &TooltipAnimator::m_tooltipController)
        .Required("animator", &TooltipAnimator::m_animator)
        .Method("ToggleTooltip", &TooltipAnimator::ToggleTooltip);
}
