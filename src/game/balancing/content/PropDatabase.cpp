/*
 * Joins how a prop looks with what the item table says about it. A prop record carries a prefab
 * and an id, and asks the tables in use for its item each time that types, tags or spots are
 * wanted. The list asset indexes its records by id on the first lookup, and the scene singleton
 * forwards to that list.
 */
#include "game/balancing/content/PropDatabase.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "lib/content/bundles/AssetBundlePreloadScope.h"

namespace Data {

void PropData::Describe(Type<PropData>& type) {
    type.Required("propID", &PropData::PropID)
        .Required("template", &PropData::Template)
        .Optional("catSpaces", &PropData::CatSpaces);
}

// Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole name is
// returned. "props/beds/Basket" gives "Basket".
std::string PropData::Name() const {
    const std::string& path = Template.AssetName();
    return path.substr(path.find_last_of('/') + 1);
}

std::shared_ptr<const Balancing::ItemData> PropData::Item() const {
    return BalancingData::InUse().Get<ItemBalancingData>().GetItemFromID(PropID);
}

// The enumerator's value is the index into the item's types, so the order of TypeKind must match
// theirs. An item with a single type gives -1 for Size, which is position 1.
int PropData::GetTypeID(TypeKind kind) const {
    const auto item = Item();
    const auto position = static_cast<size_t>(kind);
    return item && position < item->ItemTypes.size() ? item->ItemTypes[position] : -1;
}

std::vector<int> PropData::GetPropTags() const {
    const auto item = Item();
    return item ? item->CombinedTags : std::vector<int>();
}

std::vector<int> PropData::GetValidFurnitureSpots() const {
    std::vector<int> ids;
    const auto item = Item();
    for (const auto& spot : BalancingData::InUse().Get<FurnitureSpotsBalancingData>().Data()) {
        if (item && spot->IsItemValidForSpot(item.get())) ids.push_back(spot->ID);
    }
    return ids;
}

VELMORA_TYPE(PropDatabaseList)

void PropDatabaseList::Describe(Type<PropDatabaseList>& type) {
    type.Optional("propsData", &PropDatabaseList::m_propsData);
}

// The dictionary is built once and then kept, so records added to the list afterwards would not be
// found.
PropPtr PropDatabaseList::GetPropByID(int id) {
    if (!m_propsDataDictionary) BuildDictionary();
    const auto found = m_propsDataDictionary->find(id);
    return found != m_propsDataDictionary->end() ? found->second : nullptr;
}

// Creating the empty map first marks the work as done, even for a list without props. Null records
// are skipped, and emplace leaves the stored record alone when an id comes twice.
void PropDatabaseList::BuildDictionary() {
    m_propsDataDictionary.emplace();
    for (const PropPtr& prop : m_propsData) {
        if (!prop) {
            Log::Error(LogID::SANCTUARY, "Null prop data found");
        } else if (const auto [stored, isNew] = m_propsDataDictionary->emplace(prop->PropID, prop); !isNew) {
            Log::Error(LogID::SANCTUARY, "Unable to add {0}, due to duplicate id {1}.\n value in dictionary {2}",
                       prop->Name(), prop->PropID, stored->second->Name());
        }
    }
}

VELMORA_TYPE(PropDatabase)

void PropDatabase::Describe(Type<PropDatabase>& type) {
    type.Required("propDatabaseList", &PropDatabase::m_propDatabaseList);
}

void PropDatabase::PopulateAssetBundleScope(Ombrel::AssetBundles::AssetBundlePreloadScope& scope) {
    scope.AddAssetBundle(ASSET_BUNDLE_SCOPE);
}

}  // namespace Data
