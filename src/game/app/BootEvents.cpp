/*
 * Keeps one boot event for the raiser and its listeners to share.
 */
#include "game/app/BootEvents.h"

#include "engine/base/Statics.h"

namespace {

Resettable<Event<bool, int64_t>> s_onBootFinished;

}  // namespace

Event<bool, int64_t>& BootEvents::OnBootFinished() {
    return *s_onBootFinished;
}
