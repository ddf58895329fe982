#pragma once

#include "game/balancing/BalancingData.h"
#include "game/balancing/table/Version.h"

#include <fmt/format.h>
#include <map>
#include <set>
#include <tuple>

namespace ValidationLog {
/// Logs a breach of the data as an error.
void Breach(const std::string& breach);
}  // namespace ValidationLog

/// Reports the breaches of one row in messages that carry their own head: the message's first arguments are the row's
/// keys (usually its index among the rows of the versions), then the client version and the A/B version, and then the
/// arguments given with it, as in "[Cost {0} {1} {2}] Item in cost not found: {3}".
template <class... Keys>
class RowRules {
public:
    RowRules(const std::string& clientVersion, const std::string& abVersion, bool& passed, Keys... keys)
        : m_clientVersion(clientVersion), m_abVersion(abVersion), m_passed(passed), m_keys(std::move(keys)...) {}

    /// Fails the validation unless `holds`, and returns `holds`.
    template <class... Args>
    bool Require(bool holds,
                 fmt::format_string<const Keys&..., const std::string&, const std::string&, const Args&...> message,
                 const Args&... args) const {
        Advise(holds, message, args...);
        m_passed &= holds;
        return holds;
    }
    /// Logs the breach but lets the validation pass.
    template <class... Args>
    void Advise(bool holds,
                fmt::format_string<const Keys&..., const std::string&, const std::string&, const Args&...> message,
                const Args&... args) const {
        if (!holds) {
            std::apply(
                [&](const Keys&... keys) {
                    ValidationLog::Breach(
                        fmt::vformat(message, fmt::make_format_args(keys..., m_clientVersion, m_abVersion, args...)));
                },
                m_keys);
        }
    }

private:
    const std::string& m_clientVersion;
    const std::string& m_abVersion;
    bool& m_passed;
    std::tuple<Keys...> m_keys;
};

/// One table's validation for one client version and one A/B version: the rows that such a client would hold, and the
/// verdict so far.
class Validation {
public:
    Validation(const BalancingData& tables, const Version& clientVersion, std::string_view abVersion)
        : m_tables(tables),
          m_clientVersion(clientVersion),
          m_clientVersionText(clientVersion.ToString()),
          m_abVersion(abVersion) {}

    const Version& ClientVersion() const { return m_clientVersion; }
    /// The client version as messages show it.
    const std::string& ClientVersionText() const { return m_clientVersionText; }
    const std::string& ABVersion() const { return m_abVersion; }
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

    /// A rule whose message gives every value itself, as in "[Colour {0} {1} {2}] Gene ID not found: {3}" where the
    /// head names the row's own versions. Fails the validation unless `holds`, and returns `holds`.
    template <class... Args>
    bool Require(bool holds, fmt::format_string<const Args&...> message, const Args&... args) {
        Advise(holds, message, args...);
        m_passed &= holds;
        return holds;
    }
    /// Logs the breach but lets the validation pass.
    template <class... Args>
    void Advise(bool holds, fmt::format_string<const Args&...> message, const Args&... args) const {
        if (!holds) {
            ValidationLog::Breach(fmt::vformat(message, fmt::make_format_args(args...)));
        }
    }

    /// The checks of a row whose messages give their own head, with the row's keys first.
    template <class... Keys>
    RowRules<Keys...> Rules(Keys... keys) {
        return RowRules<Keys...>(m_clientVersionText, m_abVersion, m_passed, std::move(keys)...);
    }

private:
    const BalancingData& m_tables;
    Version m_clientVersion;
    std::string m_clientVersionText;
    std::string m_abVersion;
    bool m_passed = true;
};
