/*
 * Holds the components that tutorial steps act on and the steps and conditions that reach them. A
 * step looks up a tagged TutorialTarget, takes the matching controller beside it and hands over
 * the value from its own data; the controller then applies that to the objects it lists.
 * Conditions take the same path but only read. The mission lock works apart from targets: one
 * static slot name and event serve its controllers, which subscribe while they are enabled.
 */
#include "game/tutorial/overlay/TutorialControllers.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Selectable.h"
#include "game/app/LogID.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/overlay/TutorialTarget.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(TutorialVisibilityController)
VELMORA_TYPE(TutorialInteractabilityController)
VELMORA_TYPE(TutorialComponentController)
VELMORA_TYPE(TutorialCtaController)
VELMORA_TYPE(TutorialEventController)
VELMORA_TYPE(TutorialAnimationEventHandler)
VELMORA_TYPE(TutorialMissionLockController)
VELMORA_TYPE(ATutorialTargetAction)
VELMORA_TYPE(EnableVisibility)
VELMORA_TYPE(SetInteractabilityStates)
VELMORA_TYPE(EnableComponentsAction)
VELMORA_TYPE(CTAButton)
VELMORA_TYPE(TriggerEvent)
VELMORA_TYPE(IsVisible)
VELMORA_TYPE(IsTutorialAnimationEventTriggered)

void TutorialVisibilityController::Describe(Type<TutorialVisibilityController>& type) {
    type.Optional("objects", &TutorialVisibilityController::m_objects)
        .Optional("isVisible", &TutorialVisibilityController::m_isVisible);
}

// The value is stored before the refresh, since RefreshVisibility reads the member; a later call
// to RefreshVisibility alone applies the last choice again.
void TutorialVisibilityController::SetVisibility(bool isVisible) {
    m_isVisible = isVisible;
    RefreshVisibility();
}

void TutorialVisibilityController::RefreshVisibility() {
    for (const auto& object : m_objects) {
        if (object) object->SetActive(m_isVisible);
    }
}

// An empty entry counts as not visible, so one missing object makes this false. It asks for
// activity in the hierarchy rather than m_isVisible, so an inactive parent counts too.
bool TutorialVisibilityController::IsAllVisible() const {
    return std::ranges::all_of(m_objects, [](const auto& object) { return object && object->IsActiveInHierarchy(); });
}

// With one empty entry and one active object this is true while IsAllVisible is false.
bool TutorialVisibilityController::IsAnyVisible() const {
    return std::ranges::any_of(m_objects, [](const auto& object) { return object && object->IsActiveInHierarchy(); });
}

void TutorialInteractabilityController::Describe(Type<TutorialInteractabilityController>& type) {
    type.Optional("objects", &TutorialInteractabilityController::m_objects)
        .Optional("isInteractable", &TutorialInteractabilityController::m_isInteractable);
}

void TutorialInteractabilityController::SetInteractState(bool isInteractable) {
    m_isInteractable = isInteractable;
    Refresh();
}

void TutorialInteractabilityController::Refresh() {
    for (const auto& control : m_objects) {
        if (control) control->SetInteractable(m_isInteractable);
    }
}

void TutorialComponentController::Describe(Type<TutorialComponentController>& type) {
    type.Optional("components", &TutorialComponentController::m_components);
}

// Unlike the two controllers above, this one keeps no state: the value goes straight to the
// components and cannot be applied again later.
void TutorialComponentController::SetComponentsActive(bool active) {
    for (const auto& component : m_components) {
        if (component) component->SetEnabled(active);
    }
}

void TutorialCtaController::Describe(Type<TutorialCtaController>& type) {
    type.Optional("normalObject", &TutorialCtaController::m_normalObject)
        .Optional("ctaObject", &TutorialCtaController::m_ctaObject)
        .Optional("state", &TutorialCtaController::m_state);
}

// Refresh takes no argument and reads m_state, both in its switch and after its wait, so the state
// has to be stored before the routine starts.
void TutorialCtaController::SetCta(State state) {
    m_state = state;
    StartRoutine(Refresh());
}

// HIDDEN is reset here as well as the two call-to-action states, so the normal object comes back
// once no tutorial runs. While one runs, the state is left as the step set it.
void TutorialCtaController::OnEnable() {
    // A call to action that an ended tutorial left behind goes.
    if (m_state != State::NORMAL && !NUFManager::IsTutorialRunning()) {
        m_state = State::NORMAL;
        StartRoutine(Refresh());
    }
}

// Swaps the two objects at once and settles the button's pulse at the end of the frame. CTA and
// CTA_AMPLIFIED share a case because they differ only in that last step, and NORMAL goes on to it
// too, which turns an earlier pulse off. Either object may be absent.
Routine TutorialCtaController::Refresh() {
    switch (m_state) {
        case State::HIDDEN:
            if (m_normalObject) m_normalObject->SetActive(false);
            if (m_ctaObject) m_ctaObject->SetActive(false);
            co_return;
        case State::CTA:
        case State::CTA_AMPLIFIED:
            if (m_normalObject) m_normalObject->SetActive(false);
            if (!m_ctaObject) co_return;
            m_ctaObject->SetActive(true);
            break;
        case State::NORMAL:
            if (m_normalObject) m_normalObject->SetActive(true);
            if (!m_ctaObject) co_return;
            // The call-to-action object gives way only when a normal object takes its place.
            // Without one it stays shown, and only its pulse ends.
            if (m_normalObject) m_ctaObject->SetActive(false);
            break;
    }
    // After the wait m_state may be newer than the one the switch saw: if CTA_AMPLIFIED and then
    // CTA are set within a frame, both routines pass false and agree.
    co_await WaitEndOfFrame();
    // The object may have gone during the wait, so the check above no longer holds.
    if (!m_ctaObject) co_return;
    if (const auto button = m_ctaObject->GetComponent<VOSKButton>()) {
        button->AmplifyCTA(m_state == State::CTA_AMPLIFIED);
    }
}

void TutorialEventController::Describe(Type<TutorialEventController>& type) {
    type.Optional("event", &TutorialEventController::m_event);
}

void TutorialEventController::InvokeEvent() {
    if (!m_event.IsEmpty()) m_event.Invoke();
}

namespace {

// Shared by all the controllers rather than kept in one, so a slot can be named without finding a
// target first.
struct MissionLock {
    Event<> onSlotChanged;
    std::string unlockedSlotID;
};
Resettable<MissionLock> s_missionLock;

}  // namespace

void TutorialMissionLockController::Describe(Type<TutorialMissionLockController>& type) {
    type.Optional("lockCards", &TutorialMissionLockController::m_lockCards);
}

Event<>& TutorialMissionLockController::OnSlotChanged() {
    return s_missionLock->onSlotChanged;
}

const std::string& TutorialMissionLockController::UnlockedSlotID() {
    return s_missionLock->unlockedSlotID;
}

// The name is stored before the event is raised, so a listener that asks UnlockedSlotID sees the
// new slot. Naming the same slot twice raises the event twice.
void TutorialMissionLockController::SetUnlockedSlot(const std::string& slotID) {
    s_missionLock->unlockedSlotID = slotID;
    if (OnSlotChanged().HasSubscribers()) OnSlotChanged().Raise();
}

void TutorialMissionLockController::OnEnable() {
    OnSlotChanged().Subscribe(this, &TutorialMissionLockController::UpdateState);
}

void TutorialMissionLockController::OnDisable() {
    OnSlotChanged().Unsubscribe(this, &TutorialMissionLockController::UpdateState);
}

// Only the method is described: the last key is runtime state and is not read from data.
void TutorialAnimationEventHandler::Describe(Type<TutorialAnimationEventHandler>& type) {
    type.Method("OnAnimationEvent", &TutorialAnimationEventHandler::OnAnimationEvent);
}

void ATutorialTargetAction::Describe(Type<ATutorialTargetAction>& type) {
    type.Base<AInstantAction>()
        .Optional("targetTag", &ATutorialTargetAction::m_targetTag)
        .Optional("targetIndex", &ATutorialTargetAction::m_targetIndex);
}

// The default index of -1 asks for the tag's single target, and 0 or more for an array element.
// The false makes a failed lookup log its own line.
Handle<TutorialTarget> ATutorialTargetAction::GetTarget() const {
    return m_targetTag.empty() ? nullptr : TutorialTarget::GetTarget(m_targetTag, m_targetIndex, false);
}

// A tag that finds nothing gives two lines, one from the lookup in the tutorial's category and
// this one; an empty tag gives only this one.
Handle<TutorialTarget> ATutorialTargetAction::FindTargetOrLog() const {
    const auto target = GetTarget();
    // An empty tag looks nothing up, and is a step without its target all the same.
    if (!target) Log::Error(LogID::NUF, "Cannot find Tutorial Target {0}:{1}", m_targetTag, m_targetIndex);
    return target;
}

// The template is defined here, so only steps in this source file can instantiate it. A target
// without the component gives none, with no line logged.
template <class T>
Handle<T> ATutorialTargetAction::GetTargetComponent() const {
    const auto target = FindTargetOrLog();
    return target ? target->GetComponent<T>() : nullptr;
}

void EnableVisibility::Describe(Type<EnableVisibility>& type) {
    type.Base<ATutorialTargetAction>().Optional("isVisible", &EnableVisibility::m_isVisible);
}

void EnableVisibility::PerformInstant() {
    if (const auto controller = GetTargetComponent<TutorialVisibilityController>()) {
        controller->SetVisibility(m_isVisible);
    }
}

void SetInteractabilityStates::Describe(Type<SetInteractabilityStates>& type) {
    type.Base<ATutorialTargetAction>().Optional("isInteractable", &SetInteractabilityStates::m_isInteractable);
}

void SetInteractabilityStates::PerformInstant() {
    if (const auto controller = GetTargetComponent<TutorialInteractabilityController>()) {
        controller->SetInteractState(m_isInteractable);
    }
}

void EnableComponentsAction::Describe(Type<EnableComponentsAction>& type) {
    type.Base<ATutorialTargetAction>().Optional("enabled", &EnableComponentsAction::m_enabled);
}

void EnableComponentsAction::PerformInstant() {
    if (const auto controller = GetTargetComponent<TutorialComponentController>()) {
        controller->SetComponentsActive(m_enabled);
    }
}

void CTAButton::Describe(Type<CTAButton>& type) {
    type.Base<ATutorialTargetAction>().Optional("state", &CTAButton::m_state);
}

// The step ends at once, while the pulse it asks for follows at the end of the frame.
void CTAButton::PerformInstant() {
    if (const auto controller = GetTargetComponent<TutorialCtaController>()) controller->SetCta(m_state);
}

void TriggerEvent::Describe(Type<TriggerEvent>& type) {
    type.Base<ATutorialTargetAction>();
}

// Looks up the target and the controller separately, so that a missing controller gets its own
// line, which GetTargetComponent would not give.
void TriggerEvent::PerformInstant() {
    const auto target = FindTargetOrLog();
    if (!target) return;
    if (const auto controller = target->GetComponent<TutorialEventController>()) {
        controller->InvokeEvent();
    } else {
        Log::Error(LogID::NUF, "{0} Did not have a TutorialEventController", m_targetTag);
    }
}

void IsVisible::Describe(Type<IsVisible>& type) {
    type.Base<ATutorialCondition>()
        .Optional("targetTag", &IsVisible::m_targetTag)
        .Optional("targetIndex", &IsVisible::m_targetIndex)
        .Optional("visibility", &IsVisible::m_visibility);
}

// Each failed lookup gives false, even for ALL_NOT_VISIBLE: a target that is not there does not
// count as hidden.
bool IsVisible::IsConditionMet() const {
    if (m_targetTag.empty()) {
        Log::Error(LogID::NUF, "IsVisible: no target tag provided");
        return false;
    }
    const auto target = TutorialTarget::GetTarget(m_targetTag, m_targetIndex, false);
    if (!target) {
        Log::Error(LogID::NUF, "IsVisible: no target found");
        return false;
    }
    const auto controller = target->GetComponent<TutorialVisibilityController>();
    if (!controller) {
        Log::Error(LogID::NUF, "IsVisible: no controller found");
        return false;
    }
    switch (m_visibility) {
        case Visibility::ALL_VISIBLE: return controller->IsAllVisible();
        case Visibility::ANY_VISIBLE: return controller->IsAnyVisible();
        // True for an empty list. With one of two objects active, only ANY_VISIBLE is met.
        case Visibility::ALL_NOT_VISIBLE: return !controller->IsAnyVisible();
    }
    // Reached only if m_visibility holds a value outside the enum.
    return false;
}

void IsTutorialAnimationEventTriggered::Describe(Type<IsTutorialAnimationEventTriggered>& type) {
    type.Base<ATutorialCondition>()
        .Required("key", &IsTutorialAnimationEventTriggered::m_key)
        .Optional("targetTag", &IsTutorialAnimationEventTriggered::m_targetTag)
        .Optional("targetIndex", &IsTutorialAnimationEventTriggered::m_targetIndex);
}

// Reads the last key without clearing it, so the condition stays met until the handler reports
// another key.
bool IsTutorialAnimationEventTriggered::IsConditionMet() const {
    const auto target = m_targetTag.empty() ? nullptr : TutorialTarget::GetTarget(m_targetTag, m_targetIndex, false);
    if (!target) return false;
    const auto recorder = target->GetComponent<TutorialAnimationEventHandler>();
    return recorder && recorder->LastKeyTriggered() == m_key;
}

}  // namespace Ombrel::Tutorial
