#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/base/Clock.h"
#include "lib/core/collections/ListUtils.h"

/// Shares generated textures by a hash of what they show. A few that nobody holds are kept, to be handed out again or
/// to be drawn over for another hash. Every `GetOrCreateTexture` must be paired with one `Release` of the same hash.
template <class T, class Data, class Hash>
class TextureCacheManager {
public:
    /// `texture` is empty for a new entry, or an old texture to generate into. Returns the texture to keep.
    using DelOnCreateTexture = std::function<T(T texture, const Data& data)>;
    /// Asked when the last holder lets go; false means that the texture is no good for its hash.
    using DelOnTextureUnused = std::function<bool(const T& texture)>;

    TextureCacheManager(int initialCacheCapacity, int maxUnusedTextureCacheCount, DelOnCreateTexture onCreateTexture,
                        std::function<void(const T&)> onReleaseTexture = {}, DelOnTextureUnused onTextureUnused = {})
        : m_maxUnusedCacheCount(maxUnusedTextureCacheCount),
          m_onCreateTexture(std::move(onCreateTexture)),
          m_onReleaseTexture(std::move(onReleaseTexture)),
          m_onTextureUnused(std::move(onTextureUnused)) {
        m_cache.reserve(initialCacheCapacity);
    }

    T GetOrCreateTexture(const Hash& hash, const Data& data) {
        ReferenceCountedTexture* oldest = nullptr;
        for (ReferenceCountedTexture& entry : m_cache) {
            if (entry.ReferenceCount != Stale && entry.Key == hash) {
                ++entry.ReferenceCount;
                entry.UnusedTime = InUse;
                return entry.Texture;
            }
            if (entry.UnusedTime < (oldest ? oldest->UnusedTime : InUse)) oldest = &entry;
        }
        if (oldest && UnusedCount() >= m_maxUnusedCacheCount) {
            // Should generating throw, the half-drawn texture must not pass for its old hash.
            oldest->ReferenceCount = Stale;
            *oldest = {.Key = hash, .Texture = m_onCreateTexture(oldest->Texture, data)};
            return oldest->Texture;
        }
        m_cache.push_back({.Key = hash, .Texture = m_onCreateTexture(T(), data)});
        return m_cache.back().Texture;
    }

    void Release(const Hash& hash) {
        const auto entry = std::ranges::find_if(
            m_cache, [&](const ReferenceCountedTexture& own) { return own.ReferenceCount > 0 && own.Key == hash; });
        if (entry == m_cache.end() || --entry->ReferenceCount > 0) return;

        if (m_onTextureUnused && !m_onTextureUnused(entry->Texture)) entry->ReferenceCount = Stale;
        entry->UnusedTime = Clock::UnscaledTime();
        if (UnusedCount() <= m_maxUnusedCacheCount) return;

        if (m_onReleaseTexture) m_onReleaseTexture(entry->Texture);
        ListUtils::FastEraseAt(m_cache, entry - m_cache.begin());
    }

    /// Unused textures (those whose hash matches, if asked) are never again handed out as they are.
    void FlushUnused(const std::function<bool(const Hash&)>& match = {}) {
        for (ReferenceCountedTexture& entry : m_cache) {
            if (entry.ReferenceCount == 0 && (!match || match(entry.Key))) entry.ReferenceCount = Stale;
        }
    }

    int UnusedCount() const {
        return static_cast<int>(std::ranges::count_if(
            m_cache, [](const ReferenceCountedTexture& entry) { return entry.ReferenceCount < 1; }));
    }

private:
    static constexpr int Stale = -1;
    static constexpr float InUse = std::numeric_limits<float>::infinity();

    struct ReferenceCountedTexture {
        int ReferenceCount = 1;
        float UnusedTime = InUse;
        Hash Key;
        T Texture;
    };

    std::vector<ReferenceCountedTexture> m_cache;
    int m_maxUnusedCacheCount;
    DelOnCreateTexture m_onCreateTexture;
    std::function<void(const T&)> m_onReleaseTexture;
    DelOnTextureUnused m_onTextureUnused;
};
