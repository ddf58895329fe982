/*
 * Keeps one function pointer, the last one set, and awaits it unless it is null.
 */
#include "game/app/QueuedLinks.h"

#include "engine/base/Statics.h"

namespace {

Resettable<QueuedLinks::Opener> s_opener;

}  // namespace

void QueuedLinks::SetOpener(Opener opener) {
    *s_opener = opener;
}

Routine QueuedLinks::OpenQueued() {
    if (const Opener opener = *s_opener) co_await opener();
}
