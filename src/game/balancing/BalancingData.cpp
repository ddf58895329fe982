/*
 * Owns the balancing tables and runs loading, saving, CSV import and validation across them. The
 * constructor registers each table twice: in a list that the loops walk and in a map that finds it
 * by type. Json entries are matched to tables by `SQLTableName`, CSV files by `CSVTitle`.
 * Validation gathers the client versions and AB groups of all the tables, finds the lowest version
 * that they can serve together, and checks the data from the newest version down to that one.
 */
#include "game/balancing/BalancingData.h"

#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/authoring/BalancingLogsTable.h"
#include "game/balancing/content/BreedingTables.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/MissionTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/RehomeTables.h"
#include "game/balancing/content/RoomTable.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FOMOTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ItemTagTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/balancing/table/TableCSV.h"

#include <cxxabi.h>
#include <algorithm>

namespace {

Resettable<BalancingData> s_inUse;

/// With its namespaces, as the source code writes it.
std::string FullName(std::type_index type) {
    // `__cxa_demangle` allocates its result with malloc, hence `std::free` as the deleter. It
    // returns null on failure, and then the raw type name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

// Writes one block per key, in key order: the title, a rule of 37 dashes made by padding an empty
// string, and the table names in sorted order. The names are views, so the text behind them has to
// last until this returns.
template <class Key>
std::string Report(const std::map<Key, std::set<std::string_view>>& groups, const auto& titleOf) {
    std::string report;
    for (const auto& [key, tables] : groups) {
        report += fmt::format("{}:\n{:-<37}\n{}\n\n", titleOf(key), "", fmt::join(tables, "\n"));
    }
    return report;
}

}  // namespace

// The fold adds the tables from left to right. The list gets the owning pointer and the map the
// bare address, which stays good as the list grows because only the owners move. A type given
// twice would be created twice, while lookup would keep finding the first.
template <class... Tables>
void BalancingData::Add() {
    (m_byType.emplace(typeid(Tables), m_tables.emplace_back(std::make_unique<Tables>()).get()), ...);
}

// A table takes part only if its type is named here: `GetDataOfType` throws for a type that is
// not. The order given is also the order in which the tables are loaded, saved and checked.
BalancingData::BalancingData() {
    Add<CostsBalancingData, PopulationUpgradeCostsBalancingData>();
    Add<FOMOSlotBalancingData, CatFOMOBalancingData>();
    Add<BlueprintBalancingData, FurnitureSpotsBalancingData, FurnitureLevelCostsBalancingData>();
    Add<GachaDefsBalancingData, GachaStepsBalancingData, GachaBucketsBalancingData, GachaBucketContentsBalancingData,
        GachaTokenBalancingData>();
    Add<ItemBalancingData, ItemTypeBalancingData>();
    Add<ItemTagQualityBalancingData, ItemTagRatingBalancingData, ItemTagScoreBalancingData,
        ItemTagQualityDistributionBalancingData>();
    Add<RewardsBalancingData, IVIRewardBalancingData, DailyLoginRewardsBalancingData>();
    Add<EnergyDefBalancingData, SkipTimerBalancingData>();
    Add<BreedingModifierBalancingData, BreedingModifierTargetBalancingData, BreedingCatRatingBalancingData,
        BreedingCostsBalancingData>();
    Add<CatXPRequiredBalancingData, CatRatingBalancingData, CatTypeBalancingData>();
    Add<CatScoreBalancingData, CatTagQualityDistributionBalancingData>();
    Add<ColourBalancingData, ColourStepWeightBalancingData>();
    Add<ConvoInPersonBalancingData, ConvoFloatingHeadBalancingData, CharacterBalancingData>();
    Add<CatCustomBalancingData, CatGuestBalancingData>();
    Add<EventBalancingData, NPCEventPhotoBalancingData>();
    Add<GeneBalancingData, GeneTypeBalancingData, GeneRarityBalancingData, GeneRarityWeightsBalancingData>();
    Add<MissionBalancingData, ObjectiveBalancingData>();
    Add<PhotoNodeBalancingData, PhotoSpotBalancingData, PhotoGradingBalancingData>();
    Add<RehomeRewardsBalancingData, RehomeRewardsImprovedBalancingData>();
    Add<RoomBalancingData>();
    Add<SagaMapNodeBalancingData, ChapterBalancingData>();
    Add<SkillBalancingData, CatSkillAssignmentBalancingData>();
    Add<UserXPRequiredBalancingData>();
    Add<BalancingLogsData>();
}

BalancingData& BalancingData::InUse() {
    return *s_inUse;
}

// The match is on the exact type, so asking for a base class fails even if a table derives from
// it. The reference points into this object and is valid only as long as it lives.
const BalancingDataBase& BalancingData::GetDataOfType(std::type_index type) const {
    const auto table = m_byType.find(type);
    if (table == m_byType.end()) {
        const std::string message = fmt::format("Couldn't find balancing data of type: {}", FullName(type));
        Log::Error(LogID::CORE, "{0}", message);
        throw std::logic_error(message);
    }
    return *table->second;
}

bool BalancingData::Load(const Json& tables) {
    bool loadedAll = true;
    for (const auto& table : m_tables) {
        // Caught for each table, so that one bad table does not keep the rest from loading. Only
        // `BalancingError` is handled: any other exception leaves the function, and the tables
        // after that point are not loaded.
        try {
            // A table whose entry is null is skipped, keeps what it held and does not count as a
            // failure.
            if (const Json& rows = tables[table->SQLTableName()]; !rows.IsNull()) {
                table->Load(rows);
            }
        } catch (const BalancingError& error) {
            Log::Error(LogID::BALANCING, "Unable to load table {0}: {1}", table->SQLTableName(), error.what());
            loadedAll = false;
        }
    }
    return loadedAll;
}

// Uses the same keys that `Load` reads.
Json BalancingData::ToDict() const {
    Json tables;
    for (const auto& table : m_tables) {
        tables[table->SQLTableName()] = table->Save();
    }
    return tables;
}

void BalancingData::ImportFromCSV(std::string_view fileName, std::string_view fileText, bool clearData) {
    const auto lines = TableCSV::Lines(fileText);
    auto cells = Strings::Split(lines.front(), ',');
    // A first line with fewer than three cells is taken whole as the title, with both versions
    // blank. "Costs,beta,1.2" gives the title "Costs", the group "beta" and the version "1.2", but
    // "Costs,beta" has two cells, so its title is the full "Costs,beta".
    if (cells.size() < 3) {
        cells = {std::string(Strings::Trim(lines.front())), "", ""};
    }
    const auto& title = cells[0];
    if (title.empty()) {
        Log::Error(LogID::EDITOR,
                   "Malformed or unknown Balancing CSV. Required format: [TableName, ABVersion, MinClientVersion]. "
                   "Got: '{0}'",
                   title);
        return;
    }
    // The title has to equal a table's `CSVTitle` exactly. Otherwise the import is logged and
    // dropped, and the caller is not told.
    const auto table = std::ranges::find(m_tables, title, &BalancingDataBase::CSVTitle);
    if (table == m_tables.end()) {
        Log::Error(
            LogID::EDITOR,
            "Malformed Balancing CSV: {0}. Required format: [TableName, ABVersion, MinClientVersion]. Got: '{1}'",
            fileName, title);
        return;
    }
    (*table)->ImportFromCSV(lines, cells[1], cells[2], clearData);
}

std::optional<Version> BalancingData::ValidateData() const {
    bool valid = true;
    std::set<Version> clientVersions;
    std::vector<std::string> abVersions;
    for (const auto& table : m_tables) {
        std::ranges::copy(table->GetClientVersions(), std::inserter(clientVersions, clientVersions.end()));
        // Each group is compared with those added so far, so repeats within one table are dropped
        // as well as repeats between tables.
        std::ranges::copy_if(table->GetABVersions(), std::back_inserter(abVersions),
                             [&](const auto& group) { return std::ranges::count(abVersions, group) == 0; });
        // `&=` evaluates its right side even when `valid` is already false, so one failure does
        // not stop the later checks.
        valid &= table->ValidateABDefaultDataExists();
    }
    // The search below needs at least one version. The caller gets the same empty result here as
    // for data that fails its checks.
    if (clientVersions.empty()) {
        return std::nullopt;
    }

    const Version lowest = GetLowestValidClientVersionFromList({clientVersions.begin(), clientVersions.end()});
    // Walks the sorted set backwards and stops below the lowest version that can be served. With
    // 1.0, 1.1 and 1.2 on record and a lowest of 1.1, it checks 1.2 and then 1.1, each for every
    // group and table.
    for (auto version = clientVersions.rbegin(); version != clientVersions.rend() && *version >= lowest; ++version) {
        for (const auto& group : abVersions) {
            for (const auto& table : m_tables) {
                valid &= table->ValidateData(*this, *version, group);
            }
        }
    }
    return valid ? std::optional(lowest) : std::nullopt;
}

Version BalancingData::GetLowestValidClientVersionFromList(const std::vector<Version>& sorted) const {
    for (size_t higher = sorted.size() - 1; higher > 0; --higher) {
        const Version& candidate = sorted[higher - 1];
        // A table with no versions at all fails at the first candidate, and the highest version is
        // returned.
        for (const auto& table : m_tables) {
            const auto isCovered = [&](const Version& own) { return own <= candidate; };
            // The change log is never authored, so no client version depends on it.
            if (table.get() != &Get<BalancingLogsData>() &&
                std::ranges::none_of(table->GetClientVersions(), isCovered)) {
                Log::Warning(LogID::BALANCING, "Version {0} failed on table {1}", candidate.ToString(),
                             table->CSVTitle());
                return sorted[higher];
            }
        }
    }
    return sorted.front();
}

std::string BalancingData::GetLowestVersionPerSheet() const {
    std::map<Version, std::set<std::string_view>> groups;
    for (const auto& table : m_tables) {
        // Tables without versions are left out of the report; the minimum of an empty range would
        // be undefined.
        if (const auto versions = table->GetClientVersions(); !versions.empty()) {
            groups[std::ranges::min(versions)].insert(table->CSVTitle());
        }
    }
    return Report(groups, [](const Version& version) { return version.ToString(); });
}

// A table with several groups besides the default is listed under each of them.
std::string BalancingData::GetNonDefaultABVersionSheets() const {
    std::map<std::string, std::set<std::string_view>> groups;
    for (const auto& table : m_tables) {
        for (const auto& group : table->GetABVersions()) {
            if (group != BalancingDataBaseData::DEFAULT_AB_VERSION) {
                groups[group].insert(table->CSVTitle());
            }
        }
    }
    return groups.empty() ? "Only 'default' versions found" : Report(groups, std::identity());
}

// Reaches every table, the change log included, unlike the search for the lowest version, which
// passes over it.
void BalancingData::CullDataForVersion(const Version& version) {
    for (const auto& table : m_tables) {
        table->CullDataForVersion(version);
    }
}

// The same view is handed to one table after another, so the text behind it has to last for the
// whole loop.
void BalancingData::DeleteBalancingABVersion(std::string_view version) {
    for (const auto& table : m_tables) {
        table->DeleteBalancingABVersion(version);
    }
}
