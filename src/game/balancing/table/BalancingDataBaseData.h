#pragma once

#include "game/balancing/table/Columns.h"
#include "game/balancing/table/SortKey.h"

#include <stdexcept>

/// Data that cannot be read as a table or as one of its rows.
class BalancingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What every row of every balancing table has. A row is a plain record that is loaded once and then shared, read-only,
/// with whoever looks it up: it stays valid after its table has moved on to newer rows.
class BalancingDataBaseData {
public:
    static constexpr std::string_view DEFAULT_AB_VERSION = "default";
    static constexpr std::string_view DEFAULT_MIN_CLIENT_VERSION = "1.0.0";

    virtual ~BalancingDataBaseData() = default;

    /// Fills a new row. May throw a `BalancingError`.
    void Load(const Json& row);
    /// The row's own columns.
    Json ToDict() const;
    /// `ToDict` and the two versions, as the row travels.
    Json GetDict() const;

    std::strong_ordering VersionCompare(const BalancingDataBaseData& other) const;
    SortKey GetSortKey() const;

    /// The lowest app version for which the row is valid.
    std::string MinClientVersion;
    /// The A/B test group that the row belongs to.
    std::string ABVersion;

private:
    /// Names the columns, in the order in which they are written.
    virtual void Describe(Columns& columns) = 0;
    /// Rows with equal keys, such as those that give none, keep the order in which they arrived.
    virtual void Order(SortKey&) const {}
    /// Decodes and derives what the columns alone don't give.
    virtual void AfterLoad(const Json& /*row*/) {}
};
