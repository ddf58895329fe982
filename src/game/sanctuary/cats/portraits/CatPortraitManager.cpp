/*
 * Keeps one texture cache for each portrait size and looks portraits up in it by look, kind and
 * body type. A request passes the cache both the key and the data needed to render a miss, which
 * CreateOrUpdatePortraitTexture does. A return rebuilds the same key, so it has to come with the
 * look, kind and size of the request.
 */
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"

#include "engine/assets/Type.h"
#include "game/model/cats/CatData.h"

namespace {

struct CacheLimits {
    PortraitSizes size;
    int initialCapacity;
    int mostUnused;
};

// Each value of PortraitSizes needs a row, since GetTextureCacheManager throws for a size that got
// no cache here.
constexpr CacheLimits Limits[] = {{PortraitSizes::Size160, 16, 10},
                                  {PortraitSizes::Size250, 16, 16},
                                  {PortraitSizes::Size400, 16, 16},
                                  {PortraitSizes::Size600, 1, 1}};

CatPortraitManager::PortraitHash HashOf(ICatVisualsData& visuals, PortraitTypes type) {
    // The size is not part of the key, because sizes are already kept apart by their caches.
    return {CatVisualsUtils::GetBaseHash(visuals), type, visuals.BodyType};
}

}  // namespace

VELMORA_TYPE(CatPortraitManager)

void CatPortraitManager::Describe(Type<CatPortraitManager>& type) {
    type.Required("portraitTypes", &CatPortraitManager::m_portraitTypes);
}

CatPortraitManager::CatPortraitManager() {
    using namespace CatPortraitGenerator;
    for (const auto& [size, capacity, mostUnused] : Limits) {
        m_caches.try_emplace(size, capacity, mostUnused, CreateOrUpdatePortraitTexture, &RenderTextureData::Release,
                             &RenderTextureData::TextureUnused);
    }
}

CatPortraitManager::PortraitPtr CatPortraitManager::GetPortraitTexture(ICatVisualsData& catVisuals, PortraitTypes type,
                                                                       PortraitSizes size) {
    // The key holds the requested kind even where the preset is the fallback, so two kinds without
    // presets still get separate entries.
    return GetTextureCacheManager(size).GetOrCreateTexture(HashOf(catVisuals, type),
                                                           {catVisuals, GetPortraitType(type), size});
}

void CatPortraitManager::ReturnPortraitTexture(ICatVisualsData& visuals, PortraitTypes type, PortraitSizes size) {
    GetTextureCacheManager(size).Release(HashOf(visuals, type));
}

void CatPortraitManager::FlushPortraits(const CatData& catData) {
    const uint64_t look = CatVisualsUtils::GetBaseHash(catData.Visuals());
    for (auto& [size, cache] : m_caches) {
        // Comparing the look alone covers all kinds and body types of the cat, and also any other
        // cat whose look has the same hash.
        cache.FlushUnused([look](const PortraitHash& hash) { return hash.CatVisualsHash == look; });
    }
}

void CatPortraitManager::FlushPortraits() {
    for (auto& [size, cache] : m_caches) cache.FlushUnused();
}

const std::shared_ptr<VOSK::Portraits::PortraitType>& CatPortraitManager::GetPortraitType(PortraitTypes type) const {
    const auto preset = std::ranges::find(m_portraitTypes, type, &VOSK::Portraits::PortraitType::PortraitTypeID);
    // With no presets at all, at(0) throws std::out_of_range.
    return preset == m_portraitTypes.end() ? m_portraitTypes.at(0) : *preset;
}

CatPortraitManager::Cache& CatPortraitManager::GetTextureCacheManager(PortraitSizes size) {
    const auto cache = m_caches.find(size);
    if (cache == m_caches.end()) throw std::out_of_range("size");
    return cache->second;
}
