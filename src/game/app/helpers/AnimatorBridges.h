#pragma once

#include <optional>

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"
#include "game/app/input/EnableInputScope.h"

/// Tells the game view on top that an intro or an outro has finished, as its state is left or, if asked, entered.
class AnimFinishedBehaviour : public StateBehaviour {
public:
    static void Describe(Type<AnimFinishedBehaviour>& type);

    void OnStateEnter(Animator& animator) override;
    void OnStateExit(Animator& animator) override;

private:
    void Report() const;

    bool m_introAnim = true;
    bool m_finishedOnStateEntry = false;
};

/// Blocks input for as long as its state lasts.
class AnimDisableInputBehaviour : public StateBehaviour {
public:
    static void Describe(Type<AnimDisableInputBehaviour>& type);

    void OnStateEnter(Animator& animator) override;
    void OnStateExit(Animator& animator) override;

private:
    bool m_showSpinner = false;
    std::optional<EnableInputScope> m_inputScope;
};

/// Lets an animation event fire a flow trigger.
class AnimatorFlowTriggerBridge : public Component {
public:
    static void Describe(Type<AnimatorFlowTriggerBridge>& type);

    void SendFlowManagerTrigger(const std::string& trigger);
};
