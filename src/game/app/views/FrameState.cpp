#include "game/app/views/FrameState.h"

#include "game/app/GameContext.h"
#include "game/app/views/IFrame.h"

void FrameState::RefreshNavigation() const {
    if (const auto& frame = GameContext::Instance()->FrameView) frame->ApplyFrameState(*this);
}
