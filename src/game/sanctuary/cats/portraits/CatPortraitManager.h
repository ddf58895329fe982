#pragma once

#include "game/hud/helpers/TextureCacheManager.h"
#include "game/sanctuary/cats/portraits/CatPortraitGenerator.h"
#include "lib/core/Singleton.h"

class CatData;
class PortraitScreen;

/// Hands out cats' portraits by look, kind and size. Equal requests share one texture, rendered once by the stage.
class CatPortraitManager : public Ombrel::Core::SceneSingleton<CatPortraitManager> {
public:
    using PortraitPtr = CatPortraitGenerator::PortraitPtr;

    struct PortraitHash {
        bool operator==(const PortraitHash&) const = default;

        uint64_t CatVisualsHash = 0;
        PortraitTypes PortraitType = PortraitTypes::SmallFull;
        uint8_t CatBodyType = 0;
    };

    using Cache = TextureCacheManager<PortraitPtr, CatPortraitGenerator::CameraAndData, PortraitHash>;

    static void Describe(Type<CatPortraitManager>& type);
    CatPortraitManager();

    /// The portrait may not be ready yet. The caller owes one `ReturnPortraitTexture` with the same arguments.
    PortraitPtr GetPortraitTexture(ICatVisualsData& catVisuals, PortraitTypes type, PortraitSizes size);
    void ReturnPortraitTexture(ICatVisualsData& visuals, PortraitTypes type, PortraitSizes size);

    /// Portraits that nobody shows (of one cat, or of all) are rendered afresh when next asked for.
    void FlushPortraits(const CatData& catData);
    void FlushPortraits();

    /// The first preset for a kind that has none.
    const std::shared_ptr<VOSK::Portraits::PortraitType>& GetPortraitType(PortraitTypes type) const;
    /// Throws std::out_of_range for a value that is no size.
    Cache& GetTextureCacheManager(PortraitSizes size);

    const Handle<PortraitScreen>& Stage() const { return m_portraitScreen; }
    void SetPortraitCamera(Handle<PortraitScreen> screen) { m_portraitScreen = std::move(screen); }

private:
    std::vector<std::shared_ptr<VOSK::Portraits::PortraitType>> m_portraitTypes;
    Handle<PortraitScreen> m_portraitScreen;
    std::map<PortraitSizes, Cache> m_caches;
};
