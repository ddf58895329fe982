#pragma once

#include "engine/async/Routine.h"

/// The link that a tapped notification left while the game was not yet in, as the home acts on it when it is revealed.
/// The links' receiver says how to act on it as it comes to life; until then nothing waits.
class QueuedLinks {
public:
    using Opener = Routine (*)();

    static void SetOpener(Opener opener);
    /// Opens the waiting link's screen, unless a link is being handled now; nothing when none waits.
    static Routine OpenQueued();
};
