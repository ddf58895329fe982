#pragma once

#include "game/balancing/BalancingData.h"
#include "game/balancing/table/Version.h"

#include <fmt/format.h>
#include <map>
#include <set>
#include <tuple>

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

    /// Logs a breach of the data as an error.
    static void LogBreach(const std::string& breach);

private:
    void Report(fmt::string_view message, fmt::format_args args) const;

    std::string m_head;
    bool& m_passed;
};

class Validation;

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
                    RowCheck::LogBreach(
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
    /// The checks of a row whose messages give their own head, with the row's keys first.
    template <class... Keys>
    RowRules<Keys...> Rules(Keys... keys) {
        return RowRules<Keys...>(m_clientVersionText, m_abVersion, m_passed, std::move(keys)...);
    }
    template <class... Args>
    RowCheck Headed(fmt::format_string<const Args&...> head, const Args&... args) {
        return RowCheck(fmt::vformat(head, fmt::make_format_args(args...)), m_passed);
    }

private:
    const BalancingData& m_tables;
    Version m_clientVersion;
    std::string m_clientVersionText;
    std::string m_abVersion;
    bool m_passed = true;
};
