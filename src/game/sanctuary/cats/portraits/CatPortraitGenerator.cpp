/*
 * Allocates a portrait's render target and starts the routine that draws it, returning the record
 * at once so that callers watch Ready and Failed. The routine runs on the CoroutineManager, not on
 * the stage, and so can outlive a stage and wait for another.
 */
#include "game/sanctuary/cats/portraits/CatPortraitGenerator.h"

#include "engine/async/Waits.h"
#include "engine/render/RenderTarget.h"
#include "game/app/CoroutineManager.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/sanctuary/cats/portraits/PortraitScreen.h"

namespace CatPortraitGenerator {
namespace {

Handle<PortraitScreen> Stage() {
    return CatPortraitManager::Exists() ? CatPortraitManager::Instance()->Stage() : nullptr;
}

Routine RenderOnStage(PortraitPtr textureData, CameraAndData data) {
    // A stage that is unloaded halfway leaves the portrait to the next one.
    while (!textureData->Ready && !textureData->Failed) {
        co_await WaitUntil([] { return static_cast<bool>(Stage()); });
        co_await Stage()->Render(textureData, data);
    }
}

}  // namespace

void RenderTextureData::Release() {
    Texture->Release();
}

bool RenderTextureData::TextureUnused() {
    // Stopping the routine also gives up its place on the stage.
    if (const RoutineHandle rendering = std::exchange(Rendering, nullptr)) rendering->Stop();
    return Ready;
}

PortraitPtr CreateOrUpdatePortraitTexture(PortraitPtr textureData, const CameraAndData& data) {
    if (!textureData) {
        // The enum's value is the edge itself: Size250 makes a target of 250 by 250 pixels.
        const int edge = EnumValue(data.PortraitSize);
        textureData = std::make_shared<RenderTextureData>();
        textureData->Texture = std::make_shared<RenderTarget>(PixelSize{edge, edge}, RenderTargetOptions{.samples = 2});
    }
    // Both flags must be cleared before the routine starts, because its loop ends as soon as one
    // is set.
    textureData->Ready = textureData->Failed = false;
    textureData->Rendering = CoroutineManager::Instance()->StartRoutine(RenderOnStage(textureData, data));
    return textureData;
}

}  // namespace CatPortraitGenerator
