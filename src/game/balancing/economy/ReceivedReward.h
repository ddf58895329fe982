#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/balancing/economy/PackedItems.h"

namespace Balancing {
struct RewardData;
}

/// One reward that the game server has granted. An amount of -1 means that it sent none; 0 means that it sent zero.
/// Previews build one from reward rows with `SetEmpty`, `Append` and `AddItem`.
class ReceivedReward {
public:
    /// Replaces every field from a "received_reward" object. Nothing malformed makes it fail.
    ReceivedReward& Load(const Json::Object& dictionary);
    bool HasContents() const;
    /// Whether one of the items is a sticker pack.
    bool HasStickers() const;

    static ReceivedReward FromRewardData(const Balancing::RewardData& row);
    /// Adds a row's amounts as they stand, -1 included, and merges its items.
    ReceivedReward& Append(const Balancing::RewardData& row);
    Balancing::RewardData ToRewardData() const;
    /// Zeroes the amounts and empties the items; the cats and the extra data stay.
    void SetEmpty();

    void SetSoftCurrency(int amount) { SoftCurrency = amount; }
    void SetPremiumCurrency(int amount) { PremiumCurrency = amount; }
    void SetCatXP(int amount) { CatXPCurrency = amount; }
    void SetBreedingCurrency(int amount) { BreedingCurrency = amount; }
    void SetXP(int amount) { XP = amount; }
    void SetCustomCatID(std::string id) { CustomCatID = std::move(id); }
    void SetItems(std::vector<ItemQuantity> items) { Items = std::move(items); }
    /// Adds to the entry of the same item, keeping its place, or appends.
    void AddItem(ItemQuantity item);
    void AddItems(std::span<const ItemQuantity> items);

    /// Reads of the extra data, which log a missing key or a value of another kind and give the default.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    /// The raw value; null when missing.
    const Json* GetObject(std::string_view key) const;

    int SoftCurrency = -1;
    int PremiumCurrency = -1;
    int CatXPCurrency = -1;
    int BreedingCurrency = -1;
    int XP = -1;
    std::string CustomCatID;
    int GuestCatID = -1;
    std::vector<ItemQuantity> Items;
    int CatID = -1;
    /// A cat that one grant brought beside the first: its table row and the id it has as the player's.
    struct GrantedCat {
        std::string CustomCatID;
        int CatID = -1;
    };
    /// In the order granted, from "more_cats": the cats after the first, when one grant brought several.
    std::vector<GrantedCat> MoreCats;
    /// Cat ids with the experience that each gained.
    std::vector<std::pair<int, int>> CatXPList;
    int PhotoEnergy = 0;
    /// Everything that the server sent.
    Json::Object ExtraData;

private:
    bool HasExtraKey(std::string_view key) const;
};
