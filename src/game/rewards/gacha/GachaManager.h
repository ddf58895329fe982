#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/model/items/IItemSources.h"

/// What one gacha machine can give, and how likely each item is per pull.
struct GachaChances {
    struct GachaItemData {
        int ItemID = -1;
        /// A fraction: 0.125 is 12.5 %.
        float Chance = 0;
        /// The quantities of one payout; -1 for a list that the server sent, since it sends none.
        int MinItemsToGet = -1;
        int MaxItemsToGet = -1;
    };

    const GachaItemData* GetItem(int itemID) const;

    std::string GachaDefID;
    std::vector<GachaItemData> Items;
};

/// The chance list of each machine: the one that the server sent, else one worked out from the four gacha tables.
/// A list is kept until the game ends, and a server's list replaces it.
class GachaManager : public Component, public IItemSource {
public:
    static void Describe(Type<GachaManager>& type);

    /// A machine that the store shows now can give the blueprint.
    bool OffersItem(const Balancing::ItemData& item, int blueprintID) override;

    /// Never null. A machine that the tables lack has an empty list.
    std::shared_ptr<GachaChances> GetGachaChances(std::string_view gachaDefID);

    /// Each item once, with the chances of its rows added up and the widest quantity range, by item id.
    static GachaChances GetFromBalancingData(std::string_view gachaDefID);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnChancesList(const Json::Array& lists);
    void OnChances(const Json::Object& list);

    std::vector<std::shared_ptr<GachaChances>> m_gachaChances;
};
