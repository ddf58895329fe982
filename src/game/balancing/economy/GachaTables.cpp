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
    key.Versions(*this).Collated(ID).Ascending(StepIndex);
}

GachaDefsBalancingData::GachaDefsBalancingData() : BalancingTable({"gacha_def", "GachaDefs"}) {}

GachaDefsBalancingData::RowPtr GachaDefsBalancingData::GetDefinitionFromID(std::string_view id) const {
    return FindFirst(&GachaDefData::ID, id);
}

void GachaDefsBalancingData::Validate(Validation& check) const {
    const auto steps = check.Keys<GachaStepsBalancingData>(&GachaStepData::ID);
    for (int index = 0; const auto& machine : check.Rows(*this)) {
        check.Row("GachaDef", index++)
            .Require(steps.contains(machine->GachaStep), "GachaStep not found: {}", machine->GachaStep);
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
        check.Row("GachaBucket", index++)
            .Require(steps.contains(bucket->GachaStepID), "GachaStep ID not found: {}", bucket->GachaStepID);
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
    key.Versions(*this).Collated(BucketID).Ascending(BucketNum).Collated(CatCustomID);
    key.Ascending(ItemID).Ascending(MinQuantity).Ascending(MaxQuantity);
}

std::string GachaBucketContentsData::GetUniqueRewardID() const {
    std::string id = fmt::format("{}-{}-{}", MinClientVersion, ABVersion, BucketID);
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
    return FindFirst([&](const auto& entry) { return entry.BucketNum == num && entry.BucketID == id; });
}

void GachaBucketContentsBalancingData::Validate(Validation& check) const {
    const auto buckets = check.Keys<GachaBucketsBalancingData>(&GachaBucketData::ID);
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    const auto cats = check.Keys<CatCustomBalancingData>(&CatCustomData::Id);
    const auto entries = check.Rows(*this);
    std::map<std::string, int> stillToCome;
    for (const auto& entry : entries) {
        ++stillToCome[entry->GetUniqueRewardID()];
    }
    for (int index = 0; const auto& entry : entries) {
        const RowCheck row = check.Row("GachaBucketContent", index++);
        row.Require(entry->MinQuantity <= entry->MaxQuantity, "MinQuantity {} is > MaxQuantity {}", entry->MinQuantity,
                    entry->MaxQuantity);
        row.Require(buckets.contains(entry->BucketID), "Bucket not found: {}", entry->BucketID);
        row.Require(entry->ItemID <= 0 || items.contains(entry->ItemID), "Item not found: {}", entry->ItemID);
        row.Require(entry->CatCustomID.empty() || cats.contains(entry->CatCustomID), "CustomCat not found: {}",
                    entry->CatCustomID);
        const auto reward = entry->GetUniqueRewardID();
        for (int later = --stillToCome[reward]; later > 0; --later) {
            row.Fail("Duplicate reward found. {}", reward);
        }
    }
}

void GachaTokenData::Describe(Columns& columns) {
    columns.Number("item_id", ItemID).Text("gacha_defs", m_gachaDefData);
}

void GachaTokenData::Order(SortKey& key) const {
    key.Ascending(ItemID);
}

void GachaTokenData::AfterLoad(const Json&) {
    const auto machines = Strings::Split(m_gachaDefData, '-');
    GachaDefPulls.assign(machines.begin(), machines.end());
}

GachaTokenBalancingData::GachaTokenBalancingData() : BalancingTable({"gacha_token", "GachaToken"}) {}

GachaTokenBalancingData::RowPtr GachaTokenBalancingData::GetTokenForItem(int itemID) const {
    return FindFirst(&GachaTokenData::ItemID, itemID);
}

GachaTokenBalancingData::Rows GachaTokenBalancingData::GetTokensForGacha(std::string_view gachaDef) const {
    return FindAll([&](const GachaTokenData& token) { return token.AssociatedGacha() == gachaDef; });
}

void GachaTokenBalancingData::Validate(Validation& check) const {
    for (int index = 0; const auto& token : check.Rows(*this)) {
        const RowCheck row = check.Row("GachaToken", index++);
        row.Require(token->ItemID >= 0 && check.Table<ItemBalancingData>().GetItemFromID(token->ItemID),
                    "Could not find Item with ID[{}]", token->ItemID);
        if (!row.Require(token->GachaDefPulls.size() > 1 || !token->AssociatedGacha().empty(),
                         "No GachaDefs were provided]")) {
            continue;
        }
        for (const auto& machine : token->GachaDefPulls) {
            row.Require(check.Table<GachaDefsBalancingData>().GetDefinitionFromID(machine) != nullptr,
                        "No GachaDef was found with ID[{}]", machine);
        }
    }
}
