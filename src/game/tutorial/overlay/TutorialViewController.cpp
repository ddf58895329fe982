/*
 * Tutorial steps reach the overlay through the singleton view controller, which hands them its
 * darkening layer and its arrows. The steps that show something first check that their target can
 * be found, then pass on its tag and index, so that the view looks the target up for itself and
 * can follow it. Where the controller or the wanted layer is absent, a step does nothing. The two
 * hit area steps go to the game overlay's controller instead, and the steps for active and
 * interactable state change the target's object directly.
 */
#include "game/tutorial/overlay/TutorialViewController.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Selectable.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(TutorialArrow)
VELMORA_TYPE(TutorialArrowController)
VELMORA_TYPE(TutorialViewController)
VELMORA_TYPE(SetActiveAction)
VELMORA_TYPE(SetInteractableAction)
VELMORA_TYPE(ShowDarkenatorAction)
VELMORA_TYPE(HideDarkenatorAction)
VELMORA_TYPE(ShowArrowAction)
VELMORA_TYPE(HideArrowAction)
VELMORA_TYPE(LockHitArea)
VELMORA_TYPE(UnlockHitArea)

void TutorialArrow::Describe(Type<TutorialArrow>& type) {
    type.Base<ATutorialView>()
        .Required("upArrow", &TutorialArrow::m_upArrow)
        .Required("downArrow", &TutorialArrow::m_downArrow)
        .Required("leftArrow", &TutorialArrow::m_leftArrow)
        .Required("rightArrow", &TutorialArrow::m_rightArrow);
}

// SetTarget looks the target up and calls Position at once, so the arrow stands in place without
// waiting for the next late update.
void TutorialArrow::Show(HighlightOrientation direction, const std::string& targetTag, int targetIndex) {
    PointArrows(direction, *m_upArrow, *m_downArrow, *m_leftArrow, *m_rightArrow);
    SetTarget(targetTag, targetIndex);
}

void TutorialArrow::Position() {
    CoverTarget(Object(), m_currentTarget.Get());
}

void TutorialArrowController::Describe(Type<TutorialArrowController>& type) {
    type.Required("highlightTemplate", &TutorialArrowController::m_highlightTemplate);
}

// The template doubles as the first arrow of the pool, so a single arrow needs no copy. It must
// start hidden, because a hidden arrow is what counts as free.
void TutorialArrowController::OnCreate() {
    m_highlightTemplate->Object().SetActive(false);
    m_instances = {m_highlightTemplate};
}

Handle<TutorialArrow> TutorialArrowController::GetHightlight() {
    return FreeArrow(m_highlightTemplate, m_instances);
}

void TutorialArrowController::Show(HighlightOrientation direction, const std::string& targetTag, int targetIndex) {
    // Activating the arrow is what takes it out of the free ones: two calls with no Hide between
    // them leave two arrows showing.
    const auto arrow = GetHightlight();
    arrow->Object().SetActive(true);
    arrow->Show(direction, targetTag, targetIndex);
}

void TutorialArrowController::Hide() {
    for (const auto& arrow : m_instances) {
        if (arrow) arrow->Object().SetActive(false);
    }
}

void TutorialViewController::Describe(Type<TutorialViewController>& type) {
    type.Optional("darkenator", &TutorialViewController::m_darkenator)
        .Optional("arrows", &TutorialViewController::m_arrows);
}

// If the arrow controller has not run its own OnCreate yet, its list is empty and Hide does
// nothing there; that OnCreate then hides the template.
void TutorialViewController::OnCreate() {
    BaseSingleton::OnCreate();
    HideAll();
}

void TutorialViewController::HideAll() {
    if (m_darkenator) m_darkenator->Hide();
    if (m_arrows) m_arrows->Hide();
}

void SetActiveAction::Describe(Type<SetActiveAction>& type) {
    type.Base<ATutorialTargetAction>().Optional("isActive", &SetActiveAction::m_isActive);
}

void SetActiveAction::PerformInstant() {
    if (const auto target = GetTarget()) target->Object().SetActive(m_isActive);
}

void SetInteractableAction::Describe(Type<SetInteractableAction>& type) {
    type.Base<ATutorialTargetAction>().Optional("isInteractable", &SetInteractableAction::m_isInteractable);
}

void SetInteractableAction::PerformInstant() {
    const auto target = GetTarget();
    if (!target) return;
    // A target whose object carries no Selectable is left as it is.
    if (const auto control = target->GetComponent<Selectable>()) control->SetInteractable(m_isInteractable);
}

void ShowDarkenatorAction::Describe(Type<ShowDarkenatorAction>& type) {
    type.Base<ATutorialTargetAction>();
}

void ShowDarkenatorAction::PerformInstant() {
    // Darkness without its hole would hide what the step points at: a missing target darkens nothing.
    if (!GetTarget()) return;
    const auto views = TutorialViewController::Get();
    const auto layer = views ? views->Darkenator() : nullptr;
    if (!layer) return;
    // The hole is chosen and placed before the layer turns opaque.
    layer->SetTarget(m_targetTag, m_targetIndex);
    layer->ShowSolid();
}

void HideDarkenatorAction::Describe(Type<HideDarkenatorAction>& type) {
    type.Base<AInstantAction>();
}

void HideDarkenatorAction::PerformInstant() {
    if (const auto views = TutorialViewController::Get(); views && views->Darkenator()) views->Darkenator()->Hide();
}

void ShowArrowAction::Describe(Type<ShowArrowAction>& type) {
    type.Base<ATutorialTargetAction>().Optional("orientation", &ShowArrowAction::m_orientation);
}

void ShowArrowAction::PerformInstant() {
    // Without this check a missing target would still take an arrow from the pool and leave it
    // active off the screen.
    if (!GetTarget()) return;
    if (const auto views = TutorialViewController::Get(); views && views->Arrows()) {
        views->Arrows()->Show(m_orientation, m_targetTag, m_targetIndex);
    }
}

void HideArrowAction::Describe(Type<HideArrowAction>& type) {
    type.Base<AInstantAction>();
}

void HideArrowAction::PerformInstant() {
    if (const auto views = TutorialViewController::Get(); views && views->Arrows()) views->Arrows()->Hide();
}

void LockHitArea::Describe(Type<LockHitArea>& type) {
    type.Base<ATutorialTargetAction>();
}

// A null target is passed on as it is: the hit area logs it and returns, leaving any earlier lock
// in place.
void LockHitArea::PerformInstant() {
    const auto target = GetTarget();
    if (const auto view = VOSKTutorialViewController::Get())
        view->NUFHitArea()->Show(target, m_targetTag, m_targetIndex);
}

void UnlockHitArea::Describe(Type<UnlockHitArea>& type) {
    type.Base<AInstantAction>();
}

// Hiding the hit area also hides the darkenator that taps beside the target pulse.
void UnlockHitArea::PerformInstant() {
    if (const auto view = VOSKTutorialViewController::Get()) view->NUFHitArea()->Hide();
}

}  // namespace Ombrel::Tutorial
