#pragma once

#include "game/debug/DebugPage.h"

/// The page that moves the breeding timers on the server forward.
class SkipBreedTimersUI : public DebugPage {
public:
    static void Describe(Type<SkipBreedTimersUI>& type);

    /// Not waited for: the server's reply updates the stalls like any other.
    void SkipBreedTime(int seconds);
};
