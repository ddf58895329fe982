#pragma once

#include "game/balancing/table/BalancingDataBase.h"

#include <unordered_map>

/// A table of `Row`s. To add one: give the row its columns and its order, derive the table from this with its names,
/// write whatever lookups and rules it has, and list it in BalancingData.cpp.
template <class Row>
class BalancingTable : public BalancingDataBase {
public:
    using RowType = Row;
    using RowPtr = std::shared_ptr<const Row>;
    using Rows = std::vector<RowPtr>;

    /// In the table's order. Any server reply may replace the list, so copy it before waiting for anything.
    const Rows& Data() const { return m_rows; }

    /// The rows that the server would send to such a client.
    Rows GetDataForVersions(const Version& clientVersion, std::string_view abVersion) const {
        return Typed(RowsForVersions(clientVersion, abVersion));
    }

    template <class Predicate>
    RowPtr FindFirst(const Predicate& matches) const {
        for (const auto& row : m_rows) {
            if (matches(*row)) {
                return row;
            }
        }
        return nullptr;
    }
    template <class Field, class Value>
    RowPtr FindFirst(Field Row::* field, const Value& value) const {
        return FindFirst([&](const Row& row) { return row.*field == value; });
    }

    template <class Predicate>
    Rows FindAll(const Predicate& matches) const {
        Rows found;
        for (const auto& row : m_rows) {
            if (matches(*row)) {
                found.push_back(row);
            }
        }
        return found;
    }
    template <class Field, class Value>
    Rows FindAll(Field Row::* field, const Value& value) const {
        return FindAll([&](const Row& row) { return row.*field == value; });
    }

protected:
    explicit BalancingTable(Identity identity) : BalancingDataBase(identity) {}

    void OnRowsChanged(const AnyRows& rows) override {
        m_rows = Typed(rows);
        Reindex();
    }

private:
    /// Rebuilds whatever the table derives from its rows.
    virtual void Reindex() {}

    std::shared_ptr<BalancingDataBaseData> NewRow() const final { return std::make_shared<Row>(); }

    static Rows Typed(const AnyRows& rows) {
        Rows typed;
        for (const auto& row : rows) {
            typed.push_back(std::static_pointer_cast<const Row>(row));
        }
        return typed;
    }

    Rows m_rows;
};

/// A table's rows by one of their fields. Of two rows with the same key, the first wins.
template <class Key, class Row>
class RowIndex {
public:
    void Build(const std::vector<std::shared_ptr<const Row>>& rows, Key Row::* key) {
        m_rows.clear();
        for (const auto& row : rows) {
            m_rows.emplace((*row).*key, row);
        }
    }

    std::shared_ptr<const Row> Find(const Key& key) const {
        const auto found = m_rows.find(key);
        return found == m_rows.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<Key, std::shared_ptr<const Row>> m_rows;
};
