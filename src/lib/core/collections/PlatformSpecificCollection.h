#pragma once

#include <map>

#include "engine/assets/Values.h"
#include "lib/core/platform/PlatformUtility.h"

namespace Ombrel::Core::Collections {

/// An authored field with a list of entries for each platform: `{Android: [a, b], iOS: [c]}`.
template <class EntryType>
class PlatformSpecificCollection {
public:
    static PlatformSpecificCollection FromData(const DataNode& node, const ReadContext& context) {
        PlatformSpecificCollection collection;
        Values::Read(collection.m_allPlatformCollections, node, context);
        return collection;
    }

    /// Empty when the running platform has no list.
    std::vector<EntryType> GetCurrentPlatformEntries() const {
        const auto entries = m_allPlatformCollections.find(PlatformUtility::GetActivePlatform());
        return entries == m_allPlatformCollections.end() ? std::vector<EntryType>() : entries->second;
    }

private:
    std::map<PlatformUtility::Platform, std::vector<EntryType>> m_allPlatformCollections;
};

}  // namespace Ombrel::Core::Collections
