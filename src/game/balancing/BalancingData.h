#pragma once

#include "game/balancing/table/BalancingDataBase.h"

#include <typeindex>
#include <unordered_map>

/// One of every balancing table. The running game has one set, which the `BalancingManager` fills from the server; the
/// bake makes another from the authored CSV files, validates it and exports it.
class BalancingData {
public:
    BalancingData();

    /// The running game's set. Its tables are empty until the first load, and are never replaced, only refilled.
    static BalancingData& InUse();

    template <class Table>
    const Table& Get() const {
        return static_cast<const Table&>(GetDataOfType(typeid(Table)));
    }
    /// Throws std::logic_error for a class that is not listed as a table.
    const BalancingDataBase& GetDataOfType(std::type_index type) const;
    /// In the order in which they load.
    const std::vector<std::unique_ptr<BalancingDataBase>>& Data() const { return m_tables; }

    /// Loads the tables that a "balancing_data" object holds. A table that can't be read is logged and keeps its rows,
    /// and the answer is false; the others load all the same.
    bool Load(const Json& tables);
    /// A "balancing_data" object with the rows of every version.
    Json ToDict() const;
    /// Imports one file into the table that its first line names: title, A/B version, minimum client version.
    void ImportFromCSV(std::string_view fileName, std::string_view fileText, bool clearData);

    /// Runs every rule for every client and A/B version, logging each breach. Gives the lowest client version that has
    /// all the tables, or none when anything failed.
    std::optional<Version> ValidateData() const;

    /// Reports for authors: the tables grouped by their lowest client version, and by the A/B tests they take part in.
    std::string GetLowestVersionPerSheet() const;
    std::string GetNonDefaultABVersionSheets() const;

    void CullDataForVersion(const Version& version);
    void DeleteBalancingABVersion(std::string_view version);

private:
    template <class... Tables>
    void Add();
    Version GetLowestValidClientVersionFromList(const std::vector<Version>& sorted) const;

    std::vector<std::unique_ptr<BalancingDataBase>> m_tables;
    std::unordered_map<std::type_index, const BalancingDataBase*> m_byType;
};
