#pragma once

#include "engine/assets/TypeInfo.h"

class Animator;

/// Code that runs when an animator enters or leaves a state. Each animator makes its own from the state's `behaviours`.
/// When it is reset, given another controller or destroyed, it destroys them without a call of `OnStateExit`.
class StateBehaviour : public Described {
public:
    /// As the transition into the state begins.
    virtual void OnStateEnter(Animator&) {}
    /// As the transition out of it ends.
    virtual void OnStateExit(Animator&) {}
};
