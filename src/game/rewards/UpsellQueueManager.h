#pragma once

#include "engine/base/Statics.h"

/// The queue of popups that open by themselves on the home screen.
// TODO(rewards): the queue itself.
class UpsellQueueManager {
public:
    /// While this is false, the queue shows nothing.
    static bool CanTriggerUpsell() { return !*s_isHeldBack; }
    static void SetCanTriggerUpsell(bool can) { *s_isHeldBack = !can; }

private:
    static inline Resettable<bool> s_isHeldBack;
};
