/*
 * Turns a reward object from the game server into typed fields, with a fallback for each missing
 * value, and tells whether the result holds anything.
 */
#include "game/rewards/ReceivedReward.h"

#include "engine/base/Strings.h"
#include "lib/backend/core/Helpers.h"

using namespace Ombrel::Solvane::Helpers;

namespace {

// Each member's name is the id and its value the amount, so "7": 3 becomes {7, 3}. A name that is
// no number gives id 0 and an unreadable amount gives -1; the entry is kept either way.
template <class Entry>
std::vector<Entry> ReadAmountsById(const Json& amounts) {
    std::vector<Entry> entries;
    for (const auto& [id, amount] : amounts.Members()) {
        entries.push_back({Strings::ParseInt(id).value_or(0), ToNumber<int>(amount).value_or(-1)});
    }
    return entries;
}

}  // namespace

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
    Items = ReadAmountsById<ItemQuantity>(dictionary["items"]);
    CatXPList = ReadAmountsById<std::pair<int, int>>(dictionary["cat_xp"]);
    ExtraData = dictionary;
    return *this;
}

// A sent 0 counts as contents for soft, premium and cat XP currency, whereas XP and breeding
// currency must be above 0. CatID and CatXPList are not consulted.
bool ReceivedReward::HasContents() const {
    return SoftCurrency >= 0 || PremiumCurrency >= 0 || CatXPCurrency >= 0 || PhotoEnergy >= 0 || XP > 0 ||
           BreedingCurrency > 0 || !Items.empty() || !CustomCatID.empty() || GuestCatID >= 0;
}
