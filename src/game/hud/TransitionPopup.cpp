/*
 * Remembers the curtain most recently created, so that callers can reach it without holding a
 * reference.
 */
#include "game/hud/TransitionPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"

VELMORA_TYPE(TransitionPopup)

namespace {
Resettable<Handle<TransitionPopup>> s_instance;
}

Handle<TransitionPopup> TransitionPopup::Instance() {
    return *s_instance;
}

void TransitionPopup::OnCreate() {
    UIScreen::OnCreate();
    *s_instance = this;
}
