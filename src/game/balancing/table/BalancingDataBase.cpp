/*
 * Keeps the rows of one balancing table, each marked with a minimum client version and an A/B
 * group, and picks the rows that apply to a given client. Loading and importing build rows from
 * JSON or CSV and then sort them; culling and deleting drop rows in place. Both ways end in
 * `OnRowsChanged`, so whatever depends on the rows can follow. Lookups take the newest version
 * that the client reaches, then its group, then the default group.
 */
#include "game/balancing/table/BalancingDataBase.h"

#include "engine/base/Json.h"
#include "game/app/LogID.h"
#include "game/balancing/table/TableCSV.h"
#include "game/balancing/table/Validation.h"

#include <algorithm>

namespace {

constexpr auto DefaultGroup = BalancingDataBaseData::DEFAULT_AB_VERSION;

// A row or import that names no group counts as default.
bool IsDefaultGroup(std::string_view abVersion) {
    return abVersion.empty() || abVersion == DefaultGroup;
}

// The linear search keeps the order of first appearance and needs nothing but equality from the
// type.
template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
    if (std::ranges::find(list, value) == list.end()) {
        list.push_back(value);
    }
}

}  // namespace

void BalancingDataBase::Load(const Json& data) {
    if (!data.IsArray()) {
        throw BalancingError("The table is not a list");
    }
    // Rows are gathered in a local list first, so a bad row that throws leaves the old table as it
    // was.
    AnyRows rows;
    rows.reserve(data.Size());
    for (const Json& row : data.AsArray()) {
        rows.push_back(ReadRow(row));
    }
    m_data = std::move(rows);
    SortData();
}

Json BalancingDataBase::Save() const {
    Json::Array rows;
    for (const auto& row : m_data) {
        // A table without A/B testing writes just its default rows, even if others were loaded.
        if (SupporstABTesting() || IsDefaultGroup(row->ABVersion)) {
            rows.push_back(row->GetDict());
        }
    }
    return rows;
}

void BalancingDataBase::ImportFromCSV(std::span<const std::string> lines, std::string_view abVersion,
                                      std::string_view minClientVersion, bool clearData) {
    if (lines.empty()) {
        Log::Error(LogID::BALANCING, "Balancing CSV has no lines in it");
        return;
    }
    if (!SupporstABTesting() && !IsDefaultGroup(abVersion)) {
        return;
    }
    auto dictionaries = TableCSV::ReadRows(lines);
    if (!dictionaries) {
        return;
    }
    // Reading comes before erasing: a row that throws here leaves the existing rows in place. The
    // two assignments overwrite columns of the same name in the CSV.
    AnyRows imported;
    for (Json& row : *dictionaries) {
        row["version"] = abVersion;
        row["min_client_version"] = minClientVersion;
        imported.push_back(ReadRow(row));
    }
    // Importing "1.2" for group "B" replaces the 1.2 rows of "B" and keeps those of other groups;
    // without A/B testing, all 1.2 rows give way. Versions are compared as text here, so "1.2" and
    // "1.2.0" differ.
    std::erase_if(m_data, [&](const auto& row) {
        const bool sameGroup = !SupporstABTesting() || row->ABVersion == abVersion;
        return clearData || (row->MinClientVersion == minClientVersion && sameGroup);
    });
    m_data.insert(m_data.end(), imported.begin(), imported.end());
    SortData();
}

void BalancingDataBase::CullDataForVersion(const Version& version) {
    LogInvalidClientVersions();
    Version best(0, 0, 0);
    for (const auto& row : m_data) {
        if (const auto own = Version::TryParse(row->MinClientVersion); own && *own <= version) {
            best = std::max(best, *own);
        }
    }
    // A version that can't be parsed is treated as the best one, so its row is kept.
    RemoveRows([&](const auto& row) { return Version::TryParse(row.MinClientVersion).value_or(best) < best; });
}

void BalancingDataBase::DeleteClientVersionData(const Version& version) {
    LogInvalidClientVersions();
    // An unparsed version is an empty optional, which equals no version, so such rows survive.
    RemoveRows([&](const auto& row) { return Version::TryParse(row.MinClientVersion) == version; });
}

void BalancingDataBase::DeleteBalancingABVersion(std::string_view version) {
    RemoveRows([&](const auto& row) { return row.ABVersion == version; });
}

// Unlike culling and deleting, this fails on the first unreadable version: the error is logged and
// thrown on. `RowsForVersions` and `ValidateABDefaultDataExists` depend on this list and fail with
// it.
std::vector<Version> BalancingDataBase::GetClientVersions() const {
    std::vector<Version> versions;
    try {
        for (const auto& row : m_data) {
            AddOnce(versions, Version::Parse(row->MinClientVersion));
        }
    } catch (const std::invalid_argument& error) {
        Log::Error(LogID::BALANCING, "{0}", error.what());
        throw;
    }
    return versions;
}

std::vector<std::string> BalancingDataBase::GetABVersions() const {
    std::vector<std::string> versions;
    for (const auto& row : m_data) {
        AddOnce(versions, row->ABVersion);
    }
    return versions;
}

// Each version asked for is in the table, so the lookup settles on exactly that version. The loop
// goes on after a failure, so one run logs each gap. An empty table passes.
bool BalancingDataBase::ValidateABDefaultDataExists() const {
    bool valid = true;
    for (const Version& version : GetClientVersions()) {
        if (RowsForVersions(version, DefaultGroup).empty()) {
            Log::Error(LogID::BALANCING, "{0} does not have any 'default' A/B data for version: {1}", CSVTitle(),
                       version.ToString());
            valid = false;
        }
    }
    return valid;
}

bool BalancingDataBase::ValidateData(const BalancingData& tables, const Version& clientVersion,
                                     std::string_view abVersion) const {
    Validation check(tables, clientVersion, abVersion);
    Validate(check);
    return check.Passed();
}

BalancingDataBase::AnyRows BalancingDataBase::RowsForVersions(const Version& clientVersion,
                                                              std::string_view abVersion) const {
    Version best(0, 0, 0);
    for (const Version& version : GetClientVersions()) {
        if (version <= clientVersion) {
            best = std::max(best, version);
        }
    }
    const auto rowsOfGroup = [&](std::string_view group) {
        AnyRows rows;
        std::ranges::copy_if(m_data, std::back_inserter(rows), [&](const auto& row) {
            // Parsing can't fail here, because `GetClientVersions` has already parsed the version
            // of each row.
            return row->ABVersion == group && Version::Parse(row->MinClientVersion) == best;
        });
        return rows;
    };
    const auto rows = rowsOfGroup(abVersion);
    return rows.empty() ? rowsOfGroup(DefaultGroup) : rows;
}

std::shared_ptr<BalancingDataBaseData> BalancingDataBase::ReadRow(const Json& row) const {
    if (!row.IsObject()) {
        throw BalancingError("A row is not an object");
    }
    auto loaded = NewRow();
    loaded->Load(row);
    return loaded;
}

// Keys are built once per row, not once per comparison. The stable sort leaves rows with equal
// keys in the order they were loaded or imported.
void BalancingDataBase::SortData() {
    std::vector<std::pair<SortKey, std::shared_ptr<BalancingDataBaseData>>> keyed;
    keyed.reserve(m_data.size());
    for (const auto& row : m_data) {
        keyed.emplace_back(row->GetSortKey(), row);
    }
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ranges::transform(keyed, m_data.begin(), [](auto& entry) { return std::move(entry.second); });
    OnRowsChanged(m_data);
}

// Erasing keeps the remaining rows in order, so no new sort is needed. The change is announced
// even when nothing matched.
void BalancingDataBase::RemoveRows(const std::function<bool(const BalancingDataBaseData&)>& isUnwanted) {
    std::erase_if(m_data, [&](const auto& row) { return isUnwanted(*row); });
    OnRowsChanged(m_data);
}

// Only logs. Callers run it before removing rows, so the index is the row's position before the
// removal.
void BalancingDataBase::LogInvalidClientVersions() const {
    for (size_t index = 0; index < m_data.size(); ++index) {
        if (!Version::TryParse(m_data[index]->MinClientVersion)) {
            Log::Error(LogID::BALANCING, "Data with invalid min client version: {0} index: {1}", CSVTitle(), index);
        }
    }
}
