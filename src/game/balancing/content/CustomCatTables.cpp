/*
 * Loads two linked tables, ready-made cats and the guest rows that name them by id, and checks
 * them against the gene, rating, saga and user level tables. For a cat, Describe binds the columns
 * and AfterLoad then undoes the character substitutions in the genes text. Reindex fills the id
 * maps that the GetData methods read. Validate picks the gene rules by client version, because the
 * genes text changed its form at 1.11.0.
 */
#include "game/balancing/content/CustomCatTables.h"

#include "engine/base/Strings.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/table/LoggedMiss.h"
#include "game/balancing/table/Validation.h"
#include "lib/backend/core/Helpers.h"

#include <algorithm>

using namespace Balancing;

namespace {

using GenesByID = std::map<int, GeneBalancingData::RowPtr>;

/// Before 1.11.0 a genes text was three genes and then colours, in a fixed order.
void CheckLegacyGenes(const CatCustomData& cat, int index, const GenesByID& genes, Validation& check) {
    // Positions 0 to 2 hold genes and the rest colours. The position alone decides which table an
    // id is looked up in; the name before the colon serves only the messages.
    constexpr int FirstColour = 3;
    const auto colours = check.ByKey<ColourBalancingData>(&ColourData::ID);
    const auto& [version, group, catID] = std::tie(cat.MinClientVersion, cat.ABVersion, cat.Id);
    for (int position = 0; const auto& entry : Strings::Split(Strings::Trim(cat.Genes, "{}"), ',')) {
        const auto colon = entry.find(':');
        const auto name = entry.substr(0, colon);
        const auto parsed = colon == std::string::npos ? std::nullopt : Strings::ParseInt(entry.substr(colon + 1));
        // An entry with no colon or no readable number goes on as id 0, so the lookups below can
        // report it a second time.
        const int id = parsed.value_or(0);
        check.Require(parsed.has_value(), "[CatCustom {0} {1} {2}][{3}] Gene ID not int: {4}", index, version, group,
                      catID, id);

        if (position < FirstColour) {
            if (check.Require(genes.contains(id), "[CatCustom {0} {1} {2}][{3}] Gene ID not found: {4}", index, version,
                              group, catID, name)) {
                // Types count from 1 and positions from 0: position 0 needs type 1, position 2
                // needs type 3. Calling at() is possible only because the id was found just above;
                // it throws on a missing key.
                check.Require(genes.at(id)->Type == position + 1,
                              "[CatCustom {0} {1} {2}][{3}] Gene Type not in order: {4}", index, version, group, catID,
                              name);
            }
        } else if (check.Require(colours.contains(id), "[CatCustom {0} {1} {2}][{3}] Colour ID not found: {4}={5}",
                                 index, version, group, catID, name, id)) {
            // Position 3 must be a primary colour, and a colour at position 4 or later must not be
            // one.
            check.Require(colours.at(id)->Primary == (position == FirstColour),
                          "[CatCustom {0} {1} {2}][{3}] Colour Type not in order: {4}={5}", index, version, group,
                          catID, name, id);
        }
        // Counts failed entries too, so that one bad entry does not shift the rules for those
        // after it.
        ++position;
    }
}

// Reads the genes as a JSON object and checks ten keys, a visible and a hidden one for each of
// five gene types. Personality is not among them, so a cat without it passes.
void CheckGenes(const CatCustomData& cat, int index, const GenesByID& genes, Validation& check) {
    const Json carried = Json::Parse(cat.Genes);
    const auto& [version, group] = std::tie(cat.MinClientVersion, cat.ABVersion);
    const auto checkGene = [&](const std::string& key, GeneType type) {
        const auto id = Ombrel::Solvane::Helpers::ToNumber<int>(carried[key]);
        if (check.Require(id.has_value(), "[CatCustom {0} {1} {2}] Key not found in gene dict {3}", index, version,
                          group, key)) {
            check.Require(genes.contains(*id) && genes.at(*id)->Type == EnumValue(type),
                          "[CatCustom {0} {1} {2}] Gene not found in gene data {3}", index, version, group, *id);
        }
        // With both keys of a pair unreadable, both calls give -1, so the comparison below reports
        // a match as well.
        return id.value_or(-1);
    };
    using enum GeneType;
    for (const GeneType type : {Pattern, Body, Eyes, PrimaryColour, SecondaryColour}) {
        const std::string key(GeneKey(type));
        const int visible = checkGene(key, type);
        // A hidden gene must differ from the visible one: 12 with 15 passes, 12 with 12 is
        // reported.
        check.Require(checkGene(key + "_hidden", type) != visible,
                      "[CatCustom {0} {1} {2}] Visible and hidden genes match! {3} == {4}", index, version, group, key,
                      visible);
    }
}

}  // namespace

void CatCustomData::Describe(Columns& columns) {
    columns.Text("id", Id)
        .Text("name", Name)
        .Text("genes", Genes)
        .Number("anx_id", AnxId)
        .Enum("sex", Sex)
        .Number("rating", Rating)
        .Text("tag_quality_distribution", TagQualityDistribution)
        .Flag("is_kitten", IsKitten);
}

void CatCustomData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(Id);
}

// Expects the columns to be filled already. A cell {`a`:1-`b`:2} becomes {"a":1,"b":2}; since each
// hyphen turns into a comma, a genes text cannot carry a hyphen or a negative number of its own.
void CatCustomData::AfterLoad(const Json& row) {
    std::ranges::replace(Genes, '-', ',');
    std::ranges::replace(Genes, '`', '"');
    // Text is matched without regard to case, and a word other than male or female gives None. A
    // sex that is not text keeps the value the column binding gave it.
    if (row["sex"].IsString()) {
        const auto sex = Strings::ToLower(row["sex"].AsString());
        Sex = sex == "male" ? CatSex::Male : sex == "female" ? CatSex::Female : CatSex::None;
    }
}

// Reverses the replacements of AfterLoad on its own copy of the text. The round trip is exact only
// for a text without hyphens or backquotes, as those would come back as commas and double quotes.
std::string CatCustomData::EncodeGenes(std::string genes) {
    std::ranges::replace(genes, ',', '-');
    std::ranges::replace(genes, '"', '`');
    return genes;
}

Json CatCustomData::ToCatDictionary() const {
    return Json::Object{{"name", Name},
                        {"sex", Strings::ToLower(EnumName(Sex))},
                        {"genes", Genes},
                        {"rating", Rating},
                        {"tag_quality_distribution", TagQualityDistribution},
                        {"is_kitten", IsKitten}};
}

CatCustomBalancingData::CatCustomBalancingData() : BalancingTable({"cat_custom", "CatCustom"}) {}

CatCustomBalancingData::RowPtr CatCustomBalancingData::GetData(std::string_view id) const {
    return LoggingMiss(m_byID.Find(std::string(id)), "No data found for ID {0}", id);
}

CatCustomBalancingData::RowPtr CatCustomBalancingData::GetDataByName(std::string_view catName) const {
    return LoggingMiss(FindFirst(&CatCustomData::Name, catName), "No data found for cat name: {0}", catName);
}

void CatCustomBalancingData::Reindex() {
    m_byID.Build(Data(), &CatCustomData::Id);
}

void CatCustomBalancingData::Validate(Validation& check) const {
    const auto genes = check.ByKey<GeneBalancingData>(&Balancing::GeneData::ID);
    const auto ratings = check.Keys<CatRatingBalancingData>(&CatRatingData::Rating);
    const auto distributions = check.Keys<CatTagQualityDistributionBalancingData>(&TagQualityDistributionData::ID);
    for (const auto& [id, gene] : genes) {
        check.Advise(!GeneKey(static_cast<GeneType>(gene->Type)).empty(),
                     "cannot add gene {0}-{1} to look up dict, unknown type", id, gene->Type);
    }

    for (int index = 0; const auto& cat : check.Rows(*this)) {
        if (check.ClientVersion() < Version(1, 11, 0)) {
            CheckLegacyGenes(*cat, index++, genes, check);
        } else {
            CheckGenes(*cat, index++, genes, check);
        }

        // These rules start at 1.13.0, so a 1.12.0 client gets the JSON gene checks but not these.
        // The distribution is looked at only when the rating is valid, so a row with both wrong
        // reports just the rating.
        if (check.ClientVersion() >= Version(1, 13, 0) &&
            check.Require(ratings.contains(cat->Rating), "[CatCustom {0} {1} {2}] Does not have a valid rating",
                          cat->Name, cat->MinClientVersion, cat->ABVersion)) {
            check.Require(!cat->TagQualityDistribution.empty() && distributions.contains(cat->TagQualityDistribution),
                          "[CatCustom {0} {1} {2}] does not have valid TagQualityDistribution", cat->Name,
                          cat->MinClientVersion, cat->ABVersion);
        }
    }
}

void CatGuestData::Describe(Columns& columns) {
    columns.Text("custom_cat_id", CustomCatID)
        .Flag("use_pc", UsePC)
        .Number("unlock_min_user_level", MinUserLevel)
        .Number("unlock_max_user_level", MaxUserLevel)
        .Number("unlock_min_saga_progress", MinSagaProgress)
        .Number("unlock_max_saga_progress", MaxSagaProgress)
        .Number("weight", Weight)
        .Number("stay_timer_secs", StayTime)
        .Number("pc_override", PCOverride);
}

void CatGuestData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(MinUserLevel).Ascending(MaxUserLevel);
    key.Ascending(MinSagaProgress).Ascending(MaxSagaProgress).Collated(CustomCatID);
}

// Both ends are inclusive, and both ranges must hold. With levels 5 to 10, level 10 passes and 11
// fails; with 5 to NoLimit, 11 passes too. An upper bound of 0 is a real limit, not an open end.
bool CatGuestData::MayCome(int userLevel, int sagaProgress) const {
    const auto within = [](int value, int min, int max) { return min <= value && (max == NoLimit || value <= max); };
    return within(userLevel, MinUserLevel, MaxUserLevel) && within(sagaProgress, MinSagaProgress, MaxSagaProgress);
}

CatGuestBalancingData::CatGuestBalancingData() : BalancingTable({"cat_guest", "CatGuest"}) {}

CatGuestBalancingData::RowPtr CatGuestBalancingData::GetData(std::string_view customCatID) const {
    return LoggingMiss(m_byID.Find(std::string(customCatID)), "No data found for ID {0}", customCatID);
}

void CatGuestBalancingData::Reindex() {
    m_byID.Build(Data(), &CatGuestData::CustomCatID);
}

void CatGuestBalancingData::Validate(Validation& check) const {
    const auto guests = check.Rows(*this);
    const auto cats = check.Keys<CatCustomBalancingData>(&CatCustomData::Id);
    for (int index = 0; const auto& guest : guests) {
        check.Rules(index++).Require(cats.contains(guest->CustomCatID),
                                     "[CatGuest {0} {1} {2}] Custom Cat ID not found: {3}", guest->CustomCatID);
    }

    const auto nodes = check.Rows<SagaMapNodeBalancingData>();
    // Tries each pair of user level and saga node, so the cost is levels times nodes times guests:
    // 50 levels, 200 nodes and 30 guests make 300,000 calls to MayCome.
    for (const auto& level : check.Rows<UserXPRequiredBalancingData>()) {
        for (const auto& node : nodes) {
            const auto count = std::ranges::count_if(
                guests, [&](const RowPtr& guest) { return guest->MayCome(level->UserLevel, node->OrderID); });
            // Weight plays no part in the count, so a guest with weight 0 still counts towards the
            // four.
            check.Require(count >= 4,
                          "[CatGuest {0} {1}] Level {2}, Node {3} needs at least 4 valid cats to choose from. Only "
                          "has: {4}",
                          check.ClientVersionText(), check.ABVersion(), level->UserLevel, node->OrderID, count);
        }
    }
}
