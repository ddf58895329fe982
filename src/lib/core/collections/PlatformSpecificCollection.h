#pragma once

#include <vector>

#include "engine/assets/Values.h"
#include "lib/core/platform/PlatformUtility.h"

namespace Ombrel::Core::Collections {

/// One platform's entries: `{targetPlatform: Android, collectionElements: [a, b]}`.
template <class EntryType>
struct SinglePlatformCollection {
    PlatformUtility::Platform TargetPlatform = PlatformUtility::Platform::Unknown;
    std::vector<EntryType> CollectionElements;

    static SinglePlatformCollection FromData(const DataNode& node, const ReadContext& context) {
        node.AllowOnly({"targetPlatform", "collectionElements"});
        SinglePlatformCollection collection;
        Values::Read(collection.TargetPlatform, node.Require("targetPlatform"), context);
        if (const DataNode* elements = node.Find("collectionElements"))
            Values::Read(collection.CollectionElements, *elements, context);
        return collection;
    }
};

/// Authored lists of entries, one for each platform, of which the running platform's is taken.
template <class SinglePlatformCollection_Type, class EntryType>
class PlatformSpecificCollection {
public:
    std::vector<SinglePlatformCollection_Type> AllPlatformCollections;

    /// The entries of the first list for the running platform; empty, and new each time, when none is for it.
    std::vector<EntryType> GetCurrentPlatformEntries() const {
        for (const SinglePlatformCollection_Type& collection : AllPlatformCollections) {
            if (collection.TargetPlatform == PlatformUtility::GetActivePlatform()) return collection.CollectionElements;
        }
        return {};
    }
};

}  // namespace Ombrel::Core::Collections
