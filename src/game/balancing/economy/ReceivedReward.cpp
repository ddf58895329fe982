/*
 * Builds a reward either from the server's JSON or by summing reward rows, and answers questions
 * about the result. Load overwrites the whole object and keeps the raw dictionary, from which the
 * keyed getters later read. The other path starts with SetEmpty, so that sums begin at 0 and not
 * at the -1 that marks an absent amount, and then calls Append for each row. ToRewardData goes the
 * opposite way and makes a row out of the reward.
 */
#include "game/balancing/economy/ReceivedReward.h"

#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "lib/backend/core/Helpers.h"

using namespace Ombrel::Solvane::Helpers;

namespace {

template <class Entry>
std::vector<Entry> ReadAmountsById(const Json& amounts) {
    std::vector<Entry> entries;
    if (!amounts.IsObject()) return entries;
    for (const auto& [id, amount] : amounts.Members()) {
        entries.push_back({Strings::ParseInt(id).value_or(0), ToNumber<int>(amount).value_or(-1)});
    }
    return entries;
}

// Adds as unsigned, because overflow of a signed int is undefined behaviour. The sum wraps
// instead: 2147483647 + 1 gives -2147483648.
int WrappingSum(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

template <class T>
T ReadExtra(const Json::Object& extra, std::string_view key, T fallback, std::string_view complaint) {
    T value = fallback;
    if (!TryGetTypedValue<T>(extra, key, fallback, value)) {
        Log::Error(LogID::DATA, "Extra data key {0}{1}", key, complaint);
    }
    return value;
}

}  // namespace

// A missing key resets its field to the default, and a missing list becomes empty, so nothing of
// an earlier reward remains when the object is loaded again.
ReceivedReward& ReceivedReward::Load(const Json::Object& dictionary) {
    SoftCurrency = ValueOr(dictionary, "soft_currency", -1);
    PremiumCurrency = ValueOr(dictionary, "premium_currency", -1);
    CatXPCurrency = ValueOr(dictionary, "cat_xp_currency", -1);
    BreedingCurrency = ValueOr(dictionary, "breeding_currency", -1);
    CustomCatID = ValueOr(dictionary, "custom_cat_id", "");
    GuestCatID = ValueOr(dictionary, "guest_cat_id", -1);
    XP = ValueOr(dictionary, "xp", -1);
    CatID = ValueOr(dictionary, "cat_id", -1);
    PhotoEnergy = ValueOr(dictionary, "reward_photo_energy", -1);
    const Json* items = dictionary.Find("items");
    Items = items ? ReadAmountsById<ItemQuantity>(*items) : std::vector<ItemQuantity>();
    const Json* catXP = dictionary.Find("cat_xp");
    CatXPList = catXP ? ReadAmountsById<std::pair<int, int>>(*catXP) : std::vector<std::pair<int, int>>();
    MoreCats.clear();
    if (const Json* more = dictionary.Find("more_cats"); more && more->IsArray()) {
        for (const Json& cat : more->Elements()) {
            if (!cat.IsObject()) continue;
            GrantedCat granted{ValueOr(cat.AsObject(), "custom_cat_id", ""), ValueOr(cat.AsObject(), "cat_id", -1)};
            // A cat without a custom id is dropped, but one without a "cat_id" stays, with -1.
            if (!granted.CustomCatID.empty()) MoreCats.push_back(std::move(granted));
        }
    }
    ExtraData = dictionary;
    return *this;
}

// A zero counts as contents for soft, premium and cat XP currency and for photo energy, whereas XP
// and breeding currency must be above zero.
bool ReceivedReward::HasContents() const {
    return SoftCurrency >= 0 || PremiumCurrency >= 0 || CatXPCurrency >= 0 || PhotoEnergy >= 0 || XP > 0 ||
           BreedingCurrency > 0 || !Items.empty() || !CustomCatID.empty() || GuestCatID >= 0;
}

bool ReceivedReward::HasStickers() const {
    const auto& table = BalancingManager::Get<ItemBalancingData>();
    return std::ranges::any_of(Items, [&](const ItemQuantity& item) {
        const auto data = table.GetItemFromID(item.ItemID);
        // An item id that the table doesn't know gives no data and is passed over.
        return data && data->CheckItemIsOfType(ItemTypeID::StickerPack);
    });
}

ReceivedReward ReceivedReward::FromRewardData(const Balancing::RewardData& row) {
    ReceivedReward reward;
    // The currencies start at -1, so without this step a row with 50 soft currency would add up to
    // 49.
    reward.SetEmpty();
    reward.Append(row);
    return reward;
}

ReceivedReward& ReceivedReward::Append(const Balancing::RewardData& row) {
    SoftCurrency = WrappingSum(SoftCurrency, row.RewardSC);
    PremiumCurrency = WrappingSum(PremiumCurrency, row.RewardPC);
    CatXPCurrency = WrappingSum(CatXPCurrency, row.RewardCatXPCurrency);
    BreedingCurrency = WrappingSum(BreedingCurrency, row.RewardBreedingCurrency);
    PhotoEnergy = WrappingSum(PhotoEnergy, row.RewardPhotoEnergy);
    XP = WrappingSum(XP, row.RewardXP);
    // The first custom cat wins. SetEmpty doesn't clear it, so a reused reward keeps its former
    // cat whatever rows are appended.
    if (CustomCatID.empty() && !row.RewardCustomCatID.empty()) CustomCatID = row.RewardCustomCatID;
    AddItems(row.GetItemsList());
    return *this;
}

// The row's RewardID and ConversationID stay empty, since a reward has neither.
Balancing::RewardData ReceivedReward::ToRewardData() const {
    Balancing::RewardData row;
    row.Init(*this);
    return row;
}

void ReceivedReward::SetEmpty() {
    PhotoEnergy = SoftCurrency = PremiumCurrency = CatXPCurrency = BreedingCurrency = XP = 0;
    Items.clear();
}

void ReceivedReward::AddItem(ItemQuantity item) {
    const auto same = std::ranges::find(Items, item.ItemID, &ItemQuantity::ItemID);
    if (same == Items.end()) {
        Items.push_back(item);
    } else {
        // With 2 of item 1001 already listed, adding 3 more leaves one entry of 5.
        same->Quantity = WrappingSum(same->Quantity, item.Quantity);
    }
}

void ReceivedReward::AddItems(std::span<const ItemQuantity> items) {
    for (const ItemQuantity& item : items) AddItem(item);
}

bool ReceivedReward::HasExtraKey(std::string_view key) const {
    if (ExtraData.Contains(key)) return true;
    Log::Error(LogID::DATA, "Extra data key {0} not found in ReceivedReward", key);
    return false;
}

int ReceivedReward::GetInt(std::string_view key) const {
    // Called for its log entry. The result isn't needed, as ReadExtra is given -1 to fall back on,
    // which a caller can't tell from a stored -1.
    HasExtraKey(key);
    return ReadExtra<int>(ExtraData, key, -1, " not an int in ReceivedReward");
}

float ReceivedReward::GetFloat(std::string_view key) const {
    HasExtraKey(key);
    return ReadExtra<float>(ExtraData, key, -1.0f, " not a float in ReceivedReward");
}

bool ReceivedReward::GetBool(std::string_view key) const {
    HasExtraKey(key);
    return ReadExtra<bool>(ExtraData, key, false, " not a bool in ReceivedReward");
}

std::string ReceivedReward::GetString(std::string_view key) const {
    HasExtraKey(key);
    return ReadExtra<std::string>(ExtraData, key, std::string(), " not a string in ReceivedReward");
}

const Json* ReceivedReward::GetObject(std::string_view key) const {
    // Load replaces ExtraData, so fetch the pointer again after it.
    return HasExtraKey(key) ? ExtraData.Find(key) : nullptr;
}
