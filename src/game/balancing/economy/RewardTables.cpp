/*
 * Defines reward bundles and two tables that refer to them by id: rewarded videos and the
 * daily-login calendar. A reward's items exist twice, as packed text and as a parsed list, and
 * both AfterLoad and Init set the list along with the text. Code that changes one must change the
 * other, because ToString and the format check read the text while GetItemsList returns the list.
 * The Validate methods gather the keys of other tables first and then test each row's references
 * against them.
 */
#include "game/balancing/economy/RewardTables.h"

#include "game/app/LogID.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

void RewardData::Describe(Columns& columns) {
    // The five amounts that pass a 0 here are those whose members start at -1. Photo energy
    // already starts at 0.
    columns.Text("reward_id", RewardID)
        .Text("reward_custom_cat_id", RewardCustomCatID)
        .Number("reward_sc", RewardSC, 0)
        .Number("reward_pc", RewardPC, 0)
        .Number("reward_cat_xp_currency", RewardCatXPCurrency, 0)
        .Number("reward_breeding_currency", RewardBreedingCurrency, 0)
        .Number("reward_xp", RewardXP, 0)
        .Text("reward_items", RewardItems)
        .Text("conversation_id", ConversationID)
        .Number("reward_photo_energy", RewardPhotoEnergy);
}

void RewardData::Order(SortKey& key) const {
    key.Versions(*this).Collated(RewardID);
}

void RewardData::AfterLoad(const Json&) {
    // Quotes must go before parsing, as they would spoil the numbers: "1001:2" wrapped in quotes
    // is read as plain 1001:2.
    std::erase(RewardItems, '"');
    const auto items = PackedItems::Parse(RewardItems);
    // A malformed text gives an empty list, but RewardItems keeps the text, so the log below and
    // Validate can still show it.
    m_items = items.value_or(std::vector<ItemQuantity>());
    if (!items) {
        Log::Error(LogID::BALANCING, "Reward {0} has a malformed item list: {1}", RewardID, RewardItems);
    }
}

// Leaves RewardID and ConversationID as they were. The argument order differs from the member
// order, and neighbouring ints are easy to swap without a compiler error.
void RewardData::Init(int soft, int premium, int catXP, int xp, std::span<const ItemQuantity> items,
                      std::string_view customCatID, int photoEnergy, int breeding) {
    RewardSC = soft;
    RewardPC = premium;
    RewardCatXPCurrency = catXP;
    RewardBreedingCurrency = breeding;
    RewardXP = xp;
    RewardCustomCatID = customCatID;
    RewardPhotoEnergy = photoEnergy;
    RewardItems = PackedItems::Pack(items);
    // Copied straight from the argument, not parsed back from the packed text, so the list doesn't
    // depend on the text being readable.
    m_items.assign(items.begin(), items.end());
}

void RewardData::Init(const ReceivedReward& reward) {
    Init(reward.SoftCurrency, reward.PremiumCurrency, reward.CatXPCurrency, reward.XP, reward.Items, reward.CustomCatID,
         reward.PhotoEnergy, reward.BreedingCurrency);
}

// Amounts come back as stored, so a currency that was never set gives -1, not 0.
int RewardData::FromType(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Soft: return RewardSC;
        case CurrencyType::Premium: return RewardPC;
        case CurrencyType::UserExperience: return RewardXP;
        case CurrencyType::PhotoEnergy: return RewardPhotoEnergy;
        case CurrencyType::CatXP: return RewardCatXPCurrency;
        case CurrencyType::BreedingCurrency: return RewardBreedingCurrency;
        default: return 0;
    }
}

// Amounts of 0 or less and empty texts are left out, which also hides the -1 of an unset currency.
std::string RewardData::ToString() const {
    std::string summary = RewardID;
    const auto addText = [&](std::string_view label, std::string_view text) {
        if (!text.empty()) {
            // The comma depends on what is already there, so a reward without an id starts
            // directly with its first part, as in "SC:50,XP:10".
            summary += fmt::format("{}{}{}", summary.empty() ? "" : ",", label, text);
        }
    };
    const auto addAmount = [&](std::string_view label, int amount) {
        // The temporary string outlives the call to addText, which copies it into the summary, so
        // the string_view parameter stays valid.
        addText(label, amount > 0 ? std::to_string(amount) : "");
    };
    addAmount("SC:", RewardSC);
    addAmount("PC:", RewardPC);
    addAmount("CatXPCurrency:", RewardCatXPCurrency);
    addAmount("BreedingCurrency:", RewardBreedingCurrency);
    addAmount("XP:", RewardXP);
    addText("Items:", RewardItems);
    addText("CustomCat:", RewardCustomCatID);
    addText("Conversation:", ConversationID);
    addAmount("PhotoEnergy:", RewardPhotoEnergy);
    return summary;
}

RewardsBalancingData::RewardsBalancingData() : BalancingTable({"reward", "Rewards"}) {}

// GetRewardData looks in this index and not in the rows, so it finds a row only after the index
// has been built over the current data.
void RewardsBalancingData::Reindex() {
    m_byID.Build(Data(), &RewardData::RewardID);
}

void RewardsBalancingData::Validate(Validation& check) const {
    // The key sets are gathered once, before the loop, so each reference costs a set lookup and
    // not a search through another table.
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    const auto cats = check.Keys<CatCustomBalancingData>(&CatCustomData::Id);
    const auto conversations = check.Keys<ConvoInPersonBalancingData>(&ConvoInPersonData::ConversationID);
    for (int index = 0; const auto& reward : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        row.Require(reward->RewardCustomCatID.empty() || cats.contains(reward->RewardCustomCatID),
                    "[Reward {0} {1} {2}] Custom Cat ID not found: {3}", reward->RewardCustomCatID);
        row.Require(reward->RewardSC >= 0, "[Reward {0} {1} {2}] Soft Currency is negative: {3}", reward->RewardSC);
        row.Require(reward->RewardPC >= 0, "[Reward {0} {1} {2}] Premium Currency is negative: {3}", reward->RewardPC);
        // RewardID takes placeholder {3} here, which moves the amount to {4}. In the messages
        // above, the amount itself is {3}.
        row.Require(reward->RewardCatXPCurrency >= 0, "[Reward {0} {1} {2} {3}] Cat XP Currency is negative: {4}",
                    reward->RewardID, reward->RewardCatXPCurrency);
        row.Require(reward->RewardBreedingCurrency >= 0, "[Reward {0} {1} {2} {3}] Breeding Currency is negative: {4}",
                    reward->RewardID, reward->RewardBreedingCurrency);
        row.Require(reward->ConversationID.empty() || conversations.contains(reward->ConversationID),
                    "[Reward {0} {1} {2}] Conversation for reward not found: {3}", reward->ConversationID);
        // Empty text is let through first, because a reward may have no items while IsWellFormed
        // asks for at least one entry.
        if (!row.Require(reward->RewardItems.empty() || PackedItems::IsWellFormed(reward->RewardItems),
                         "[Reward {0} {1} {2}] Malformed reward item string. Must be of format 'X:Y-X:Y': {3}",
                         reward->RewardItems)) {
            // Skips the item checks, since the parsed list can't be relied on to match a malformed
            // text.
            continue;
        }
        // Walks the list that AfterLoad parsed. It is empty for a reward without items, so nothing
        // is tested then.
        for (const auto& [id, quantity] : reward->GetItemsList()) {
            row.Require(items.contains(id), "[Reward {0} {1} {2}] Item in reward not found: {3}", id);
            row.Require(quantity > 0, "[Reward {0} {1} {2}] Item reward amount is <= 0: {3}:{4}", id, quantity);
        }
    }
}

void IVIRewardData::Describe(Columns& columns) {
    columns.Text("ivi_id", IVIID)
        .Enum("reward_type", RewardType)
        .Text("reward_id", RewardID)
        .Number("ivi_max", IVIMax)
        .Number("ivi_recharge", IVIRecharge);
}

void IVIRewardData::Order(SortKey& key) const {
    // The cast sorts by the enum's numbers: Unknown (-1), then RewardData (0), then GachaDef (1).
    key.Versions(*this).Ascending(static_cast<int>(RewardType));
}

IVIRewardBalancingData::IVIRewardBalancingData() : BalancingTable({"ivi_reward", "IVIReward"}) {}

IVIRewardBalancingData::RowPtr IVIRewardBalancingData::Find(std::string_view id) const {
    // If rows share an id, the first in table order is the one returned.
    return FindFirst(&IVIRewardData::IVIID, id);
}

void DailyLoginRewardsData::Describe(Columns& columns) {
    columns.Number("day_id", DayID).Text("reward_id", RewardID).Text("bonus_reward_id", BonusRewardID);
}

void DailyLoginRewardsData::Order(SortKey& key) const {
    // The calendar is read by position, so this order decides which day a row stands for. Rows
    // with DayID 1, 2 and 4 take the first three places, and the gap is not kept.
    key.Versions(*this).Ascending(DayID);
}

DailyLoginRewardsBalancingData::DailyLoginRewardsBalancingData()
    : BalancingTable({"daily_login_rewards", "DailyLoginRewards"}) {}

void DailyLoginRewardsBalancingData::Validate(Validation& check) const {
    constexpr size_t DaysInAWeek = 7;
    const auto days = check.Rows(*this);
    // An incomplete week is raised with Advise, not Require. For 30 rows the excess is 30 % 7 = 2;
    // an empty table has none.
    check.Advise(days.size() % DaysInAWeek == 0, "Can only display full weeks of data, {0} items, {1} excess",
                 days.size(), days.size() % DaysInAWeek);

    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    for (int index = 0; const auto& day : days) {
        const auto row = check.Rules(index++);
        // The main reward must exist for each day, while the bonus below may be left empty.
        row.Require(rewards.contains(day->RewardID), "[DailyLoginRewards {0} {1} {2}] Reward not found: {3}",
                    day->RewardID);
        row.Require(day->BonusRewardID.empty() || rewards.contains(day->BonusRewardID),
                    "[DailyLoginRewards {0} {1} {2}] Reward not found: {3}", day->BonusRewardID);
    }
}
