/*
 * Passes a state to the HUD for display; recording it through `SetCurrentFrameState` is up to the
 * caller.
 */
#include "game/app/views/FrameState.h"

#include "game/app/GameContext.h"
#include "game/app/views/IFrame.h"

void FrameState::RefreshNavigation() const {
    if (const auto frame = AsInterface<IFrame>(GameContext::Instance()->Frame)) frame->ApplyFrameState(*this);
}
