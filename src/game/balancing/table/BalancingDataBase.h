#pragma once

#include "game/balancing/table/BalancingDataBaseData.h"
#include "game/balancing/table/Version.h"

#include <memory>
#include <span>

class BalancingData;
class Validation;

/// A table of game data, whatever its row class: loading, writing, sorting, versions and CSV import. Tables derive from
/// it through `BalancingTable`. The running game only loads and looks up; the rest serves the bake.
class BalancingDataBase {
public:
    enum class ABTesting { Yes, No };

    struct Identity {
        /// The table's key in the "balancing_data" message.
        std::string_view sqlTableName;
        /// The first cell of its CSV files, and its name in messages.
        std::string_view csvTitle;
        ABTesting abTesting = ABTesting::Yes;
    };

    BalancingDataBase(const BalancingDataBase&) = delete;
    virtual ~BalancingDataBase() = default;

    std::string_view SQLTableName() const { return m_identity.sqlTableName; }
    std::string_view CSVTitle() const { return m_identity.csvTitle; }
    bool SupporstABTesting() const { return m_identity.abTesting == ABTesting::Yes; }

    /// Replaces the rows with those of an array. Throws a `BalancingError`, changing nothing, when one can't be read.
    void Load(const Json& data);
    /// The rows as an array. A table without A/B testing writes only its default rows.
    virtual Json Save() const;
    /// Replaces the rows of these versions, or all rows, with those of a CSV file. Mistakes are logged.
    void ImportFromCSV(std::span<const std::string> lines, std::string_view abVersion,
                       std::string_view minClientVersion, bool clearData);

    /// Drops the rows that a client of this version, or a newer one, would never be sent.
    void CullDataForVersion(const Version& version);
    void DeleteClientVersionData(const Version& version);
    void DeleteBalancingABVersion(std::string_view version);

    /// Each version once, in row order. Throws std::invalid_argument for one that can't be parsed.
    std::vector<Version> GetClientVersions() const;
    std::vector<std::string> GetABVersions() const;

    /// These log every breach they find.
    bool ValidateABDefaultDataExists() const;
    bool ValidateData(const BalancingData& tables, const Version& clientVersion, std::string_view abVersion) const;

protected:
    using AnyRows = std::vector<std::shared_ptr<BalancingDataBaseData>>;

    explicit BalancingDataBase(Identity identity) : m_identity(identity) {}

    /// The rows of the newest version that the client can use: those of its A/B group, or else the default ones.
    AnyRows RowsForVersions(const Version& clientVersion, std::string_view abVersion) const;

private:
    virtual std::shared_ptr<BalancingDataBaseData> NewRow() const = 0;
    virtual void OnRowsChanged(const AnyRows& rows) = 0;
    /// The table's own rules, and its references to other tables.
    virtual void Validate(Validation&) const {}

    std::shared_ptr<BalancingDataBaseData> ReadRow(const Json& row) const;
    void SortData();
    void RemoveRows(const std::function<bool(const BalancingDataBaseData&)>& isUnwanted);
    void LogInvalidClientVersions() const;

    Identity m_identity;
    AnyRows m_data;
};
