/*
 * Gathers the authored CSV files into one set of tables and one of settings, checks them against
 * each other and turns them into the JSON that a server needs. Import runs once for each file, and
 * Validate and Export then only read what it gathered. Validate runs the tables' own rules first,
 * then looks up the ids that each version of the settings, and the code itself, name. Export
 * checks nothing, so a caller has to heed Validate's answer first.
 */
#include "game/balancing/authoring/AuthoredBalancing.h"

#include "engine/base/Crypto.h"
#include "engine/base/Json.h"
#include "game/app/LogID.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

namespace {

// The column is passed as a member pointer, so the same code serves whole-number and text ids.
// Each missing key is a breach of its own, so one run names them all. The check fills {0} and {1}
// of the message itself, and the arguments here start at {2}: a missing 4001 is {2} and the
// table's title {3}. An empty list of keys passes.
template <class Table, class Key>
void RequireRows(Validation& check, Key Table::RowType::* field, const std::vector<Key>& keys) {
    const auto known = check.Keys<Table>(field);
    const auto settings = check.Rules();
    for (const Key& key : keys) {
        settings.Require(known.contains(key), "[Settings {0} {1}] The game needs '{2}' in {3}", key,
                         check.Table<Table>().CSVTitle());
    }
}

/// The genes of the three cats that the settings describe. Their colours may be colour numbers.
std::vector<int> ScriptedGenes(const BalancingSettingsABVersion& settings, const ColourBalancingData& colours) {
    const auto& start = settings.StartingValues;
    const auto& nuf = settings.NUF;
    std::vector genes{start.StartingFemalePatternID, start.StartingFemaleEyeID,
                      start.StartingFemaleBodyID,    start.StartingFemalePersonalityID,
                      start.StartingMalePatternID,   start.StartingMaleEyeID,
                      start.StartingMaleBodyID,      start.StartingMalePersonalityID,
                      nuf.FirstBreedPatternID,       nuf.FirstBreedEyeID,
                      nuf.FirstBreedBodyID,          nuf.FirstBreedPersonalityID};
    for (const int number :
         {start.StartingFemalePrimaryColourID, start.StartingFemaleSecondaryColourID, start.StartingMalePrimaryColourID,
          start.StartingMaleSecondaryColourID, nuf.FirstBreedPrimaryColourID, nuf.FirstBreedSecondaryColourID}) {
        // A number with a row in the colour table is replaced by that row's gene id; one without
        // is taken to be a gene id already. If colour 7 has gene 207, both 7 and 207 add 207,
        // provided that no colour is numbered 207.
        const auto colour = colours.GetByID(number);
        genes.push_back(colour ? colour->GeneID : number);
    }
    for (const GeneType type : EnumValues<GeneType>()) {
        genes.push_back(settings.DefaultGenes.GetDefaultGeneFromType(type));
    }
    return genes;
}

// Nothing is returned: the breaches gather in the check, and Validate reads the result from
// Passed().
void CheckNamedRows(const BalancingSettingsABVersion& settings, Validation& check) {
    // The settings don't hold this id, so it joins the list of items by hand below.
    constexpr int EventTicket = 4001;
    const auto& start = settings.StartingValues;
    const auto row = check.Rules();
    row.Require(settings.CostSettings.SCPerPC > 0, "[Settings {0} {1}] sc_per_pc must be positive");

    auto cats = settings.NUF.GetKittenPickerOptions();
    // This has to come before the two further cats are added. With them in the list an empty
    // setting would go unnoticed, and RequireRows has no complaint about an empty list either.
    row.Require(!cats.empty(), "[Settings {0} {1}] kitten_picker_options must be set");
    cats.insert(cats.end(), {settings.NUF.FirstVisitorCustomCatID, "CocoaChocStripeBase_O"});
    RequireRows<CatCustomBalancingData>(check, &CatCustomData::Id, cats);

    auto items = settings.NUF.GetStartingFurniture();
    row.Require(!items.empty(), "[Settings {0} {1}] starting_furniture must be set");
    const auto startingItems = PackedItems::Parse(start.StartingItems);
    // After malformed text the check goes on with an empty list, so the furniture and the event
    // ticket are still looked up. Only the ids of the starting items are checked, not their
    // quantities.
    row.Require(startingItems.has_value(), "[Settings {0} {1}] starting_items must be of format 'X:Y-X:Y'");
    for (const auto& item : startingItems.value_or(std::vector<ItemQuantity>())) items.push_back(item.ItemID);
    items.push_back(EventTicket);
    RequireRows<ItemBalancingData>(check, &ItemData::ID, items);

    std::vector<int> types{
        ItemTypeID::BreedingModifier, ItemTypeID::Furniture,   ItemTypeID::Prop,       ItemTypeID::Blueprint,
        ItemTypeID::TagRoot,          ItemTypeID::RoomItem,    ItemTypeID::ColourTag,  ItemTypeID::CollectionTag,
        ItemTypeID::VibeTag,          ItemTypeID::TypeTag,     ItemTypeID::GeneTag,    ItemTypeID::BonusTag,
        ItemTypeID::CatColourTag,     ItemTypeID::StickerPack, ItemTypeID::GachaToken, ItemTypeID::Sticker};
    // The collection leaves out the items of these types.
    for (int unlisted = 801; unlisted <= 808; ++unlisted) types.push_back(unlisted);
    // The list holds the 16 named types and 801 to 808, both ends included, so 24 rows are
    // required.
    RequireRows<ItemTypeBalancingData>(check, &ItemTypeData::ID, types);

    RequireRows<GeneBalancingData>(check, &Balancing::GeneData::ID,
                                   ScriptedGenes(settings, check.Table<ColourBalancingData>()));
    RequireRows<SkillBalancingData>(check, &SkillData::ID,
                                    {start.StartingFemaleActiveSkill, start.StartingFemalePassiveSkill,
                                     start.StartingMaleActiveSkill, start.StartingMalePassiveSkill});
    RequireRows<CatTagQualityDistributionBalancingData>(
        check, &TagQualityDistributionData::ID,
        {start.StartingFemaleTagQualityDistribution, start.StartingMaleTagQualityDistribution});
    RequireRows<GachaDefsBalancingData>(check, &GachaDefData::ID, {settings.CostSettings.FurnitureGachaID});
    // No setting holds these ids, nor the reward's below, so they are spelled out here and must
    // match the tables' rows exactly.
    RequireRows<CostsBalancingData>(check, &CostData::CostID, {"cat_xp_upsell", "Release_Visitor"});
    RequireRows<RewardsBalancingData>(check, &RewardData::RewardID, {"breed_upsell"});
}

}  // namespace

void AuthoredBalancing::Import(std::string_view path, std::string_view text) {
    // Only the last part of the path counts, and case matters: "a/Settings_x.csv" is a set of
    // settings, while "Settings/Items.csv" is a table.
    if (std::filesystem::path(path).filename().string().starts_with("Settings")) {
        Settings.ImportFromCSV(text, false);
        return;
    }
    try {
        // Nothing is cleared, so several files can fill one table, such as one for each client
        // version.
        Tables.ImportFromCSV(path, text, false);
    } catch (const BalancingError& error) {
        // A faulty table is logged and the import goes on, so that authors see the mistakes of all
        // their table files in one run.
        Log::Error(LogID::BALANCING, "{0}", error.what());
    }
}

bool AuthoredBalancing::Validate() const {
    // A failure here doesn't end the validation, so breaches in the settings are logged in the
    // same run.
    bool valid = Tables.ValidateData().has_value();
    // Without this test the loop below would have nothing to check, and an import without settings
    // would pass.
    if (Settings.ClientVersions().empty()) {
        Log::Error(LogID::BALANCING, "There are no settings");
        return false;
    }
    for (const auto& group : Settings.ClientVersions()) {
        for (const auto& settings : group.AbVersions) {
            Validation check(Tables, Version::Parse(group.ClientVersion), settings.ABVersion);
            CheckNamedRows(settings, check);
            // An earlier failure sticks while the loop goes on to the remaining versions.
            valid &= check.Passed();
        }
    }
    return valid;
}

Json AuthoredBalancing::Export() const {
    Json exported = Json::Object{{"balancing_data", Tables.ToDict()}, {"balancing_settings", Settings.Serialize()}};
    // Never 0 or -1, which a client takes to mean that it holds no data.
    const int64_t version = int64_t{Crypto::Crc32(exported.Dump())} + 1;
    // Added after the checksum was taken, so the version depends on the tables and settings alone.
    // The sum is widened to 64 bits before 1 is added: 0 gives 1, and 4294967295 gives 4294967296
    // instead of wrapping to 0.
    exported["balancing_version"] = version;
    return exported;
}
