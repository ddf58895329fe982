#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/balancing/economy/PackedItems.h"

/// One reward that the game server has granted. An amount of -1 means that it sent none; 0 means that it sent zero.
// TODO(rewards): building one from reward rows, merging items, HasStickers, and typed reads of the extra data.
class ReceivedReward {
public:
    /// Replaces every field from a "received_reward" object. Nothing malformed makes it fail.
    ReceivedReward& Load(const Json::Object& dictionary);
    bool HasContents() const;

    int SoftCurrency = -1;
    int PremiumCurrency = -1;
    int CatXPCurrency = -1;
    int BreedingCurrency = -1;
    int XP = -1;
    std::string CustomCatID;
    int GuestCatID = -1;
    std::vector<ItemQuantity> Items;
    int CatID = -1;
    /// Cat ids with the experience that each gained.
    std::vector<std::pair<int, int>> CatXPList;
    int PhotoEnergy = 0;
    /// Everything that the server sent.
    Json::Object ExtraData;
};
