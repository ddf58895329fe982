#pragma once

#include <map>

#include "engine/assets/Assets.h"
#include "lib/content/bundles/BundleResourceField.h"
#include "lib/core/Singleton.h"

namespace Balancing {
struct ItemData;
}
namespace Ombrel::AssetBundles {
class AssetBundlePreloadScope;
}

namespace Data {

/// What a prop looks like. Its rules are in the item of the same id.
struct PropData {
    /// The positions of a prop item's three types.
    enum class TypeKind { Form, Size, Collection };

    static void Describe(Type<PropData>& type);

    /// The template's name without its folders.
    std::string Name() const;
    /// Null for a prop that the item table lacks, which then has no types, tags or spots.
    std::shared_ptr<const Balancing::ItemData> Item() const;
    /// -1 when the item has no such type.
    int GetTypeID(TypeKind kind) const;
    std::vector<int> GetPropTags() const;
    std::vector<int> GetValidFurnitureSpots() const;

    PrefabResourceField Template;
    int PropID = -1;
    /// How many cats can sit on it.
    int CatSpaces = 0;
};

using PropPtr = std::shared_ptr<const PropData>;

/// The asset that lists every prop.
class PropDatabaseList : public Asset {
public:
    static void Describe(Type<PropDatabaseList>& type);

    const std::vector<PropPtr>& PropsData() const { return m_propsData; }
    /// Of two records with one id, the first.
    PropPtr GetPropByID(int id);

private:
    void BuildDictionary();

    std::vector<PropPtr> m_propsData;
    std::optional<std::map<int, PropPtr>> m_propsDataDictionary;
};

/// Finds a prop's record by its id. It lives for the whole run.
class PropDatabase : public Ombrel::Core::SceneSingleton<PropDatabase> {
public:
    static constexpr const char* ASSET_BUNDLE_SCOPE = "props";

    static void Describe(Type<PropDatabase>& type);
    static void PopulateAssetBundleScope(Ombrel::AssetBundles::AssetBundlePreloadScope& scope);

    const std::vector<PropPtr>& PropsData() const { return m_propDatabaseList->PropsData(); }
    /// Null for an unknown id.
    PropPtr GetPropByID(int id) const { return m_propDatabaseList->GetPropByID(id); }

private:
    std::shared_ptr<PropDatabaseList> m_propDatabaseList;
};

}  // namespace Data
