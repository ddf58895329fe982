#pragma once

#include "game/hud/helpers/TextureCacheManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsGenerator.h"
#include "lib/core/Singleton.h"
#include "lib/core/async/AsyncOperation.h"

/// Bakes cats' textures and shares them between cats that look alike.
class CatVisualsManager : public Ombrel::Core::SceneSingleton<CatVisualsManager> {
public:
    using TargetsPtr = CatVisualsGenerator::TargetsPtr;

    static constexpr int INITIAL_TEXTURE_CACHE_CAPACITY = 24;
    static constexpr int MAX_UNUSED_TEXTURE_CACHE_COUNT = 8;

    static void Describe(Type<CatVisualsManager>& type);
    CatVisualsManager();

    /// Completes with null when the bake fails. Otherwise the caller owes one `ReturnTextures` of the same description.
    AsyncOperationPtr<TargetsPtr> GetTextures(ICatVisualsData& data);
    void ReturnTextures(ICatVisualsData& data);

    const std::shared_ptr<Material>& RenderMaterial() const { return m_renderMaterial; }

protected:
    void OnCreate() override;

private:
    using RampCache = TextureCacheManager<CatVisualsGenerator::TexturePtr, CatVisualsDatabase::Gradients, uint32_t>;
    struct Sources;

    Routine LoadTextures(CatVisuals data, AsyncOperationPtr<TargetsPtr> operation);
    TargetsPtr Bake(ICatVisualsData& data, const Sources& sources);

    std::shared_ptr<Material> m_renderMaterial;
    RampCache m_bodyGradientCacheManager;
    /// Cached coats go on naming their eyes' ramps, so these two are never given back.
    RampCache m_eyeGradientCacheManager;
    RampCache m_secondEyeGradientCacheManager;
    TextureCacheManager<TargetsPtr, CatVisualsGenerator::GradientAndVisualsData, uint64_t> m_textureCacheManager;
};
