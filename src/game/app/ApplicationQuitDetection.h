#pragma once

#include "engine/scene/Frame.h"

namespace VOSK::ApplicationQuitDetection {

/// True while objects are being destroyed because the game is ending, when tidying up after them is wasted work.
inline bool IsShuttingDown() {
    return Frame::IsQuitRequested() || !Frame::IsPlaying();
}

}  // namespace VOSK::ApplicationQuitDetection
