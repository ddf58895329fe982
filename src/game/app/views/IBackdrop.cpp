/*
 * Forwards static calls to whichever screen fills `GameContext::RenderTextureScreen`, looking it
 * up on each call so that no handle is kept here. With no such screen the two questions answer
 * false and the two commands do nothing.
 */
#include "game/app/views/IBackdrop.h"

#include "game/app/GameContext.h"

bool IStillBackdrop::Locked() {
    const auto still = AsInterface<IStillBackdrop>(GameContext::Instance()->RenderTextureScreen);
    return still && still->IsLocked();
}

bool IStillBackdrop::HasRender() {
    const auto still = AsInterface<IStillBackdrop>(GameContext::Instance()->RenderTextureScreen);
    return still && still->HasStill();
}

void IStillBackdrop::FreezeBackground(const Handle<Camera>& camera) {
    if (const auto still = AsInterface<IStillBackdrop>(GameContext::Instance()->RenderTextureScreen))
        still->Freeze(camera);
}

void IStillBackdrop::Clear() {
    if (const auto still = AsInterface<IStillBackdrop>(GameContext::Instance()->RenderTextureScreen)) still->Unlock();
}
