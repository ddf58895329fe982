/*
 * Connects animator states and animation events to the UI flow. Entering or leaving a state either
 * reports to the current view or takes and releases a block on input, and an animation event can
 * hand a trigger name to the flow manager.
 */
#include "game/app/helpers/AnimatorBridges.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/app/views/AGameView.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(AnimFinishedBehaviour)
VELMORA_TYPE(AnimDisableInputBehaviour)
VELMORA_TYPE(AnimatorFlowTriggerBridge)

void AnimFinishedBehaviour::Describe(Type<AnimFinishedBehaviour>& type) {
    type.Optional("introAnim", &AnimFinishedBehaviour::m_introAnim)
        .Optional("finishedOnStateEntry", &AnimFinishedBehaviour::m_finishedOnStateEntry);
}

void AnimFinishedBehaviour::OnStateEnter(Animator&) {
    // With the opposite test in `OnStateExit`, this makes one pass through the state report once,
    // not twice.
    if (m_finishedOnStateEntry) Report();
}

void AnimFinishedBehaviour::OnStateExit(Animator&) {
    if (!m_finishedOnStateEntry) Report();
}

void AnimFinishedBehaviour::Report() const {
    // Null without a flow manager or when the current view is not an `AGameView`; the report is
    // then dropped.
    const auto view = FlowManager::Instance() ? FlowManager::Instance()->CurrentView().As<AGameView>() : nullptr;
    if (view) m_introAnim ? view->OnIntroAnimFinished() : view->OnOutroAnimFinished();
}

void AnimDisableInputBehaviour::Describe(Type<AnimDisableInputBehaviour>& type) {
    type.Optional("showSpinner", &AnimDisableInputBehaviour::m_showSpinner);
}

void AnimDisableInputBehaviour::OnStateEnter(Animator& animator) {
    if (m_inputScope)
        return Log::Error(LogID::UI, "AnimationInputEnabler: Attempting to disable input but already disabled.");
    Log::Verbose(LogID::UI, "Disabling input");
    // The scope object is the block itself: it lasts until `OnStateExit` resets it or this
    // behaviour is destroyed.
    m_inputScope.emplace(false, Format("{0} AnimDisableInput OnStateEnter", animator.Object().Name()), m_showSpinner);
}

void AnimDisableInputBehaviour::OnStateExit(Animator&) {
    if (!m_inputScope)
        return Log::Error(LogID::UI,
                          "AnimationInputEnabler: Attempting to enable input but was not previously disabled.");
    Log::Verbose(LogID::UI, "Enabling input");
    m_inputScope.reset();
}

void AnimatorFlowTriggerBridge::Describe(Type<AnimatorFlowTriggerBridge>& type) {
    type.Method("SendFlowManagerTrigger", &AnimatorFlowTriggerBridge::SendFlowManagerTrigger);
}

void AnimatorFlowTriggerBridge::SendFlowManagerTrigger(const std::string& trigger) {
    FlowManager::Instance()->Trigger(trigger);
}
