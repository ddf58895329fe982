#pragma once

#include "engine/scene/Component.h"
#include "game/model/cats/CatVisuals.h"
#include "game/sanctuary/cats/portraits/PortraitType.h"

class RenderTarget;

/// Starts the rendering of one portrait.
namespace CatPortraitGenerator {

struct CameraAndData {
    CatVisuals Visuals;
    std::shared_ptr<const VOSK::Portraits::PortraitType> PortraitType;
    PortraitSizes PortraitSize = PortraitSizes::Size160;
};

/// A portrait's texture, which shows a placeholder until it is ready.
struct RenderTextureData {
    /// Frees the GPU's storage.
    void Release();
    /// Whether it is worth keeping now that nobody shows it. One that is not finished is abandoned.
    bool TextureUnused();

    std::shared_ptr<RenderTarget> Texture;
    RoutineHandle Rendering;
    bool Ready = false;
    /// It will never be ready, because the cat's coat could not be baked.
    bool Failed = false;
};

using PortraitPtr = std::shared_ptr<RenderTextureData>;

/// Renders into the record, or into a new one when that is null, as soon as there is a stage and it is free.
PortraitPtr CreateOrUpdatePortraitTexture(PortraitPtr textureData, const CameraAndData& data);

}  // namespace CatPortraitGenerator
