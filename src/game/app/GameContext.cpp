/*
 * Shares one context among callers, from a static initialised on first call.
 */
#include "game/app/GameContext.h"

#include "engine/base/Statics.h"

GameContext* GameContext::Instance() {
    static Resettable<GameContext> context;
    return &*context;
}
