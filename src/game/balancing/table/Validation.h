#pragma once

#include "game/balancing/BalancingData.h"
#include "game/balancing/table/Version.h"

#include <fmt/format.h>
#include <map>
#include <set>

/// Reports the breaches of one row. Each is logged as the row's head followed by the message.
class RowCheck {
public:
    RowCheck(std::string head, bool& passed) : m_head(std::move(head)), m_passed(passed) {}

    /// Fails the validation unless `holds`, and returns `holds`.
    template <class... Args>
    bool Require(bool holds, fmt::format_string<const Args&...> message, const Args&... args) const {
        Advise(holds, message, args...);
        m_passed &= holds;
        return holds;
    }
    template <class... Args>
    void Fail(fmt::format_string<const Args&...> message, const Args&... args) const {
        Require(false, message, args...);
    }
    /// Logs the breach but lets the validation pass.
    template <class... Args>
    void Advise(bool holds, fmt::format_string<const Args&...> message, const Args&... args) const {
        if (!holds) {
            Report(message, fmt::make_format_args(args...));
        }
    }

private:
    void Report(fmt::string_view message, fmt::format_args args) const;

    std::string m_head;
    bool& m_passed;
};

/// One table's validation for one client version and one A/B version: the rows that such a client would hold, and the
/// verdict so far.
class Validation {
public:
    Validation(const BalancingData& tables, const Version& clientVersion, std::string_view abVersion)
        : m_tables(tables), m_clientVersion(clientVersion), m_abVersion(abVersion) {}

    const Version& ClientVersion() const { return m_clientVersion; }
    const std::string& ABVersion() const { return m_abVersion; }
    /// Both, as messages show them: "1.13.0 default".
    std::string Versions() const;
    bool Passed() const { return m_passed; }

    const BalancingData& Tables() const { return m_tables; }
    /// A whole table, with the rows of every version.
    template <class T>
    const T& Table() const {
        return m_tables.Get<T>();
    }

    template <class T>
    typename T::Rows Rows(const T& table) const {
        return table.GetDataForVersions(m_clientVersion, m_abVersion);
    }
    template <class T>
    typename T::Rows Rows() const {
        return Rows(Table<T>());
    }
    /// The values of one field over a table's rows.
    template <class T, class Key>
    std::set<Key> Keys(Key T::RowType::* field) const {
        std::set<Key> keys;
        for (const auto& row : Rows<T>()) {
            keys.insert((*row).*field);
        }
        return keys;
    }
    template <class T, class Key>
    std::map<Key, typename T::RowPtr> ByKey(Key T::RowType::* field) const {
        std::map<Key, typename T::RowPtr> rows;
        for (const auto& row : Rows<T>()) {
            rows.emplace((*row).*field, row);
        }
        return rows;
    }

    /// A check with the usual head, "[Cost 3 1.13.0 default]".
    RowCheck Row(std::string_view table, const auto& row) { return Headed("[{} {} {}]", table, row, Versions()); }
    template <class... Args>
    RowCheck Headed(fmt::format_string<const Args&...> head, const Args&... args) {
        return RowCheck(fmt::vformat(head, fmt::make_format_args(args...)), m_passed);
    }

private:
    const BalancingData& m_tables;
    Version m_clientVersion;
    std::string m_abVersion;
    bool m_passed = true;
};
