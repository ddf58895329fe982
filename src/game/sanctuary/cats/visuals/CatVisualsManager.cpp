/*
 * Loads, bakes and hands back cats' textures. GetTextures starts a coroutine that loads a look's
 * six source textures, waits for them, and has Bake fetch ramps and coat from the four caches; the
 * operation completes with the result or null. ReturnTextures recomputes the hashes from the
 * description and gives back the coat, the body ramps and the masks. A description must therefore
 * give the same hashes in both calls, or another entry is released.
 */
#include "game/sanctuary/cats/visuals/CatVisualsManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/app/LogID.h"
#include "game/model/cats/VisualsDatabase.h"

using namespace CatVisualsGenerator;

/// The six textures that one look is baked from.
struct CatVisualsManager::Sources {
    Sources(const CatVisualsDatabase& database, ICatVisualsData& data)
        : PrimaryPattern(database.GetPrimaryPatternMarking(data).Texture),
          SecondaryPattern(database.GetSecondaryPatternMarking(data).Texture),
          Skin(database.GetSkinMarking(data).Texture),
          Fur(database.GetFurMarking(data).Texture),
          Detail(database.GetDetailMarking(data).Texture),
          Eye(database.GetEyeTexture(data).Texture) {}

    // The eye texture is left out, because a finished coat still points to it after the bake,
    // while the masks serve only as input to the draw.
    std::array<TextureResourceField*, 5> Masks() { return {&PrimaryPattern, &SecondaryPattern, &Skin, &Fur, &Detail}; }

    void UnloadMasks() {
        for (TextureResourceField* mask : Masks()) {
            if (mask->ReferenceCount() > 0) mask->Unload();
        }
    }

    TextureResourceField PrimaryPattern, SecondaryPattern, Skin, Fur, Detail, Eye;
};

VELMORA_TYPE(CatVisualsManager)

void CatVisualsManager::Describe(Type<CatVisualsManager>& type) {
    type.Required("renderMaterial", &CatVisualsManager::m_renderMaterial);
}

// Only the coat cache is given a release function, as its entries own render targets.
CatVisualsManager::CatVisualsManager()
    : m_bodyGradientCacheManager(INITIAL_TEXTURE_CACHE_CAPACITY, MAX_UNUSED_TEXTURE_CACHE_COUNT,
                                 CreateOrUpdateGradientBodyTextures),
      m_eyeGradientCacheManager(INITIAL_TEXTURE_CACHE_CAPACITY, MAX_UNUSED_TEXTURE_CACHE_COUNT,
                                CreateOrUpdateEyeGradientTexture),
      m_secondEyeGradientCacheManager(INITIAL_TEXTURE_CACHE_CAPACITY, MAX_UNUSED_TEXTURE_CACHE_COUNT,
                                      CreateOrUpdateSecondEyeGradientTexture),
      m_textureCacheManager(INITIAL_TEXTURE_CACHE_CAPACITY, MAX_UNUSED_TEXTURE_CACHE_COUNT, CreateOrUpdateAlbedoTexture,
                            &VisualTextureTargets::Release) {}

void CatVisualsManager::OnCreate() {
    BaseSingleton::OnCreate();
    // Baking sets the material's textures, and the loaded one is shared.
    m_renderMaterial = std::make_shared<Material>(*m_renderMaterial);
}

AsyncOperationPtr<TargetsPtr> CatVisualsManager::GetTextures(ICatVisualsData& data) {
    const auto operation = Ombrel::Core::Async::AsyncEnumerator<TargetsPtr>::Create();
    operation->SetEnumerator(LoadTextures(data, operation));
    return operation;
}

// Takes the description by value, since the routine outlives the call and the caller may change or
// destroy its own while the loads run.
Routine CatVisualsManager::LoadTextures(CatVisuals data, AsyncOperationPtr<TargetsPtr> operation) {
    Sources sources(VisualsDatabase::Instance()->GetCatVisualsDatabase(), data);
    std::vector<Task<>> loads{sources.Eye.Load()};
    for (TextureResourceField* mask : sources.Masks()) loads.push_back(mask->Load());
    co_await WaitUntil([&] { return std::ranges::all_of(loads, &Task<>::IsComplete); });
    // Baking at once would wait for each cat's masks in turn. This way a roomful are decoded side by side.
    const auto isDecoding = [](const auto* mask) { return mask->Resource() && mask->Resource()->IsDecoding(); };
    if (std::ranges::any_of(sources.Masks(), isDecoding)) co_await NextFrame();

    // The waits let other code run, so each resource is looked at again before its use.
    const bool loaded =
        sources.Eye.Resource() && std::ranges::all_of(sources.Masks(), [](const TextureResourceField* mask) {
            return mask->Resource() != nullptr;
        });
    if (!loaded) Log::Warning(LogID::GRAPHICS, "Textures unloaded whilst loading. Likely a coroutine was killed.");

    // Bake uses this manager's caches, so a destroyed manager skips it.
    const TargetsPtr targets = loaded && !IsDestroyed() ? Bake(data, sources) : nullptr;
    // A caller that gets null owes no ReturnTextures, so the masks are given back here.
    if (!targets) sources.UnloadMasks();
    operation->CompleteWithData(targets);
}

TargetsPtr CatVisualsManager::Bake(ICatVisualsData& data, const Sources& sources) {
    // One hash keys all three ramps. It covers the eye colours too, so looks that differ only in
    // those have separate body ramps.
    const uint32_t gradientHash = CatVisualsUtils::GetGradientHash(data);
    const auto gradients = VisualsDatabase::Instance()->GetCatVisualsDatabase().GetGradients(data);
    const GradientAndVisualsData input{
        .Gradients = m_bodyGradientCacheManager.GetOrCreateTexture(gradientHash, gradients),
        .BaseMask = sources.Fur.Resource(),
        .PrimaryPatternMask = sources.PrimaryPattern.Resource(),
        .SecondaryPatternMask = sources.SecondaryPattern.Resource(),
        .SkinMask = sources.Skin.Resource(),
        .DetailTexture = sources.Detail.Resource(),
        .MaskSecondaryPattern = data.MaskSecondaryPattern,
        .ColourLogic = data.ColourLogic,
        .EyeTexture = sources.Eye.Resource(),
        .EyeGradient = m_eyeGradientCacheManager.GetOrCreateTexture(gradientHash, gradients),
        .SecondEyeGradient = m_secondEyeGradientCacheManager.GetOrCreateTexture(gradientHash, gradients),
        .BakeMaterial = m_renderMaterial};
    try {
        return m_textureCacheManager.GetOrCreateTexture(CatVisualsUtils::GetBaseHash(data), input);
    } catch (const std::exception& failure) {
        Log::Error(LogID::GRAPHICS, "A cat's coat could not be baked: {0}", failure.what());
        // The ramp was taken before the coat failed and the caller won't return it later, so it is
        // released here; LoadTextures gives the masks back when it sees the null.
        m_bodyGradientCacheManager.Release(gradientHash);
        return nullptr;
    }
}

void CatVisualsManager::ReturnTextures(ICatVisualsData& data) {
    m_textureCacheManager.Release(CatVisualsUtils::GetBaseHash(data));
    m_bodyGradientCacheManager.Release(CatVisualsUtils::GetGradientHash(data));
    // The masks can't be looked up without the database, so they are skipped when it is gone; the
    // cache entries above are released regardless.
    if (VisualsDatabase::Exists()) Sources(VisualsDatabase::Instance()->GetCatVisualsDatabase(), data).UnloadMasks();
}
