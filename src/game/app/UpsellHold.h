#pragma once

#include "engine/base/Statics.h"

/// Whether the upsell queue may show its next offer now. A view that must not be interrupted, such as one that waits
/// for another to close, holds it back and lets it go.
class UpsellHold {
public:
    static bool CanTriggerUpsell() { return !*s_isHeldBack; }
    static void SetCanTriggerUpsell(bool can) { *s_isHeldBack = !can; }

private:
    static inline Resettable<bool> s_isHeldBack;
};
