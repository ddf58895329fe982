/*
 * Fills, sorts, looks up and checks the five tables behind gacha machines: machine rows, steps,
 * buckets, bucket contents and the tokens that pay for pulls. The rows are linked by text IDs, so
 * a caller goes from machine to step to buckets to contents with one lookup per hop. Nothing
 * resolves these links at load time. The Validate methods therefore test each link against the
 * table it points to, and report a row whose target is missing.
 */
#include "game/balancing/economy/GachaTables.h"

#include "engine/base/Strings.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

void GachaDefData::Describe(Columns& columns) {
    columns.Text("id", ID).Number("step_index", StepIndex).Text("gacha_step", GachaStep);
}

void GachaDefData::Order(SortKey& key) const {
    // A machine has one row per step under the same ID. Sorting by StepIndex within the ID puts
    // the lowest step first, and GetDefinitionFromID relies on that when it takes the first match.
    key.Versions(*this).Collated(ID).Ascending(StepIndex);
}

GachaDefsBalancingData::GachaDefsBalancingData() : BalancingTable({"gacha_def", "GachaDefs"}) {}

GachaDefsBalancingData::RowPtr GachaDefsBalancingData::GetDefinitionFromID(std::string_view id) const {
    return FindFirst(&GachaDefData::ID, id);
}

void GachaDefsBalancingData::Validate(Validation& check) const {
    // The step IDs are collected once before the loop, so each machine row costs one set lookup
    // instead of a table search.
    const auto steps = check.Keys<GachaStepsBalancingData>(&GachaStepData::ID);
    for (int index = 0; const auto& machine : check.Rows(*this)) {
        // The arguments passed here start at {3}; the first three slots are filled in by the rules
        // object, which is made for the row's position.
        check.Rules(index++).Require(steps.contains(machine->GachaStep),
                                     "[GachaDef {0} {1} {2}] GachaStep not found: {3}", machine->GachaStep);
    }
}

void GachaStepData::Describe(Columns& columns) {
    columns.Text("id", ID).Number("num_pulls", NumPulls);
}

void GachaStepData::Order(SortKey& key) const {
    key.Versions(*this).Collated(ID);
}

GachaStepsBalancingData::GachaStepsBalancingData() : BalancingTable({"gacha_step", "GachaSteps"}) {}

GachaStepsBalancingData::RowPtr GachaStepsBalancingData::GetDefinitionFromID(std::string_view id) const {
    return FindFirst(&GachaStepData::ID, id);
}

void GachaBucketData::Describe(Columns& columns) {
    columns.Text("id", ID).Text("gacha_step_id", GachaStepID).Number("weight", Weight);
}

void GachaBucketData::Order(SortKey& key) const {
    // Sorting by step before ID keeps the buckets of one step together.
    key.Versions(*this).Collated(GachaStepID).Collated(ID);
}

GachaBucketsBalancingData::GachaBucketsBalancingData() : BalancingTable({"gacha_bucket", "GachaBuckets"}) {}

GachaBucketsBalancingData::RowPtr GachaBucketsBalancingData::GetDefinitionFromID(std::string_view id) const {
    return FindFirst(&GachaBucketData::ID, id);
}

GachaBucketsBalancingData::Rows GachaBucketsBalancingData::GetDefinitionsFromStepID(std::string_view id) const {
    return FindAll(&GachaBucketData::GachaStepID, id);
}

void GachaBucketsBalancingData::Validate(Validation& check) const {
    const auto steps = check.Keys<GachaStepsBalancingData>(&GachaStepData::ID);
    for (int index = 0; const auto& bucket : check.Rows(*this)) {
        check.Rules(index++).Require(steps.contains(bucket->GachaStepID),
                                     "[GachaBucket {0} {1} {2}] GachaStep ID not found: {3}", bucket->GachaStepID);
    }
}

void GachaBucketContentsData::Describe(Columns& columns) {
    columns.Text("bucket_id", BucketID)
        .Number("bucket_num", BucketNum, 0)
        .Number("min_quantity", MinQuantity)
        .Number("max_quantity", MaxQuantity)
        .Number("item_id", ItemID)
        .Text("cat_custom_id", CatCustomID);
}

void GachaBucketContentsData::Order(SortKey& key) const {
    // Within a bucket the entries follow their BucketNum. The remaining keys only settle the order
    // of entries that share a number, so that it doesn't depend on the order of the source rows.
    key.Versions(*this).Collated(BucketID).Ascending(BucketNum).Collated(CatCustomID);
    key.Ascending(ItemID).Ascending(MinQuantity).Ascending(MaxQuantity);
}

// Builds the key by which Validate recognises duplicates. Item 7 with cat "tom" in bucket "b1"
// ends in "-b1-7-tom", and the cat alone ends in "-b1-tom". Quantities and BucketNum are left out,
// so the same item listed twice with different quantities still counts as one reward.
std::string GachaBucketContentsData::GetUniqueRewardID() const {
    std::string id = fmt::format("{}-{}-{}", MinClientVersion, ABVersion, BucketID);
    // An ItemID of 0 or less means that the entry has no item, the same test that Validate uses
    // before it looks the item up.
    if (ItemID > 0) {
        id += fmt::format("-{}", ItemID);
    }
    if (!CatCustomID.empty()) {
        id += "-" + CatCustomID;
    }
    return id;
}

GachaBucketContentsBalancingData::GachaBucketContentsBalancingData()
    : BalancingTable({"gacha_bucket_content", "GachaBucketContents"}) {}

GachaBucketContentsBalancingData::Rows GachaBucketContentsBalancingData::GetDefinitionsFromBucketID(
    std::string_view id) const {
    return FindAll(&GachaBucketContentsData::BucketID, id);
}

GachaBucketContentsBalancingData::RowPtr GachaBucketContentsBalancingData::GetItemFromIDAndNum(std::string_view id,
                                                                                               int num) const {
    // The number is compared first because it is cheaper than the text; both must match.
    return FindFirst([&](const auto& entry) { return entry.BucketNum == num && entry.BucketID == id; });
}

void GachaBucketContentsBalancingData::Validate(Validation& check) const {
    const auto buckets = check.Keys<GachaBucketsBalancingData>(&GachaBucketData::ID);
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    const auto cats = check.Keys<CatCustomBalancingData>(&CatCustomData::Id);
    const auto entries = check.Rows(*this);
    // Holds, for each reward ID, how many entries the main loop has yet to reach. It must be
    // filled in a full pass beforehand, since the main loop reports a duplicate at its earlier
    // entry.
    std::map<std::string, int> stillToCome;
    for (const auto& entry : entries) {
        ++stillToCome[entry->GetUniqueRewardID()];
    }
    for (int index = 0; const auto& entry : entries) {
        const auto row = check.Rules(index++);
        row.Require(entry->MinQuantity <= entry->MaxQuantity,
                    "[GachaBucketContent {0} {1} {2}] MinQuantity {3} is > MaxQuantity {4}", entry->MinQuantity,
                    entry->MaxQuantity);
        row.Require(buckets.contains(entry->BucketID), "[GachaBucketContent {0} {1} {2}] Bucket not found: {3}",
                    entry->BucketID);
        // Item and cat are each optional, so a missing one passes and only a value that is present
        // must exist in its table.
        row.Require(entry->ItemID <= 0 || items.contains(entry->ItemID),
                    "[GachaBucketContent {0} {1} {2}] Item not found: {3}", entry->ItemID);
        row.Require(entry->CatCustomID.empty() || cats.contains(entry->CatCustomID),
                    "[GachaBucketContent {0} {1} {2}] CustomCat not found: {3}", entry->CatCustomID);
        const auto reward = entry->GetUniqueRewardID();
        // After the decrement the count covers only the entries behind this one, and each of them
        // gives one message. Three equal rewards give 2, then 1, then 0 messages, so each pair is
        // reported once.
        for (int later = --stillToCome[reward]; later > 0; --later) {
            row.Require(false, "[GachaBucketContent {0} {1} {2}] Duplicate reward found. {3}", reward);
        }
    }
}

void GachaTokenData::Describe(Columns& columns) {
    // The machine list is read as raw text into a private member; AfterLoad turns it into
    // GachaDefPulls.
    columns.Number("item_id", ItemID).Text("gacha_defs", m_gachaDefData);
}

void GachaTokenData::Order(SortKey& key) const {
    key.Ascending(ItemID);
}

void GachaTokenData::AfterLoad(const Json&) {
    // One token can pay for several pulls, so "a-a-b" becomes two pulls on a and one on b. A
    // machine ID that contains a hyphen would be cut apart here. The result replaces the initial
    // blank entry, and AssociatedGacha needs at least one element to be there.
    const auto machines = Strings::Split(m_gachaDefData, '-');
    GachaDefPulls.assign(machines.begin(), machines.end());
}

GachaTokenBalancingData::GachaTokenBalancingData() : BalancingTable({"gacha_token", "GachaToken"}) {}

GachaTokenBalancingData::RowPtr GachaTokenBalancingData::GetTokenForItem(int itemID) const {
    return FindFirst(&GachaTokenData::ItemID, itemID);
}

GachaTokenBalancingData::Rows GachaTokenBalancingData::GetTokensForGacha(std::string_view gachaDef) const {
    // Only the first machine of a token counts. A token for "a-b" is found under a but not under
    // b.
    return FindAll([&](const GachaTokenData& token) { return token.AssociatedGacha() == gachaDef; });
}

void GachaTokenBalancingData::Validate(Validation& check) const {
    for (int index = 0; const auto& token : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        // A negative ID, such as the initial -1, fails before the item table is asked.
        row.Require(token->ItemID >= 0 && check.Table<ItemBalancingData>().GetItemFromID(token->ItemID),
                    "[GachaToken {0} {1} {2}] Could not find Item with ID[{3}]", token->ItemID);
        // A single blank entry means that no machine was given. Skipping the rest of the row
        // avoids a second message about a machine with a blank name. A longer list passes even if
        // its first entry is blank, and the loop below then looks up each name.
        if (!row.Require(token->GachaDefPulls.size() > 1 || !token->AssociatedGacha().empty(),
                         "[GachaToken {0} {1} {2}] No GachaDefs were provided]")) {
            continue;
        }
        for (const auto& machine : token->GachaDefPulls) {
            row.Require(check.Table<GachaDefsBalancingData>().GetDefinitionFromID(machine) != nullptr,
                        "[GachaToken {0} {1} {2}] No GachaDef was found with ID[{3}]", machine);
        }
    }
}
