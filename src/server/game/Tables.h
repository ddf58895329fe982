#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/base/Json.h"
#include "server/frame/Exchange.h"

namespace Server {

/// The balancing rows and settings of one kind of client. They are both what that client is sent and what its requests
/// are judged by. The bake has validated them and written every column of every row.
class Tables {
public:
    Tables(std::int64_t version, Json data, Json settings);

    /// In the table's own order.
    const Json::Array& Rows(std::string_view table) const { return m_data[table].Elements(); }
    /// The first row that has all these values, or nullptr: `Find("item", {{"id", 7}})`.
    const Json* Find(std::string_view table, const Json::Object& values) const;
    /// As `Find`, for a row that the data must have. Refuses the request when it does not.
    const Json& Get(std::string_view table, const Json::Object& values) const;
    std::vector<const Json*> FindAll(std::string_view table, const Json::Object& values) const;

    const Json& Setting(std::string_view key) const { return m_settings.At(key); }

    /// Whether one of the item's types is `type` or descends from it.
    bool IsItemOfType(const Json& item, int type) const;

    /// Adds the balancing messages to a reply: only the version, if the client already holds it. The rows and settings
    /// themselves are only named, for `TakeTables` and `WithTables`, which write them from a text made once.
    void Send(Json::Object& reply, std::int64_t heldVersion) const;
    /// Whether `Send` named the rows and settings in this reply; they are no longer named in it.
    static bool TakeTables(Json::Object& reply);
    /// A written reply with the rows and settings put in, which it shares with every other reply that has them.
    RawReply WithTables(std::string_view writtenReply) const;
    std::int64_t Version() const { return m_version; }

private:
    static constexpr std::string_view DataKey = "balancing_data";
    static constexpr std::string_view SettingsKey = "balancing_settings";

    std::int64_t m_version;
    Json m_data;
    Json m_settings;
    /// Of each table whose every row has an integer id: where the first row of each id stands. Most look-ups are by
    /// id alone, and some tables have hundreds of rows.
    std::map<std::string, std::unordered_map<std::int64_t, std::size_t>, std::less<>> m_rowsById;
    /// Both members as they are written into a reply, up to the object's closing brace, made by the first reply that
    /// needs them. Writing them took most of a login, and they are the same for every client of a kind.
    mutable std::shared_ptr<const std::string> m_written;
    mutable std::once_flag m_writtenOnce;
};

/// The bake's export of the balancing data, which holds the rows of every client and A/B version.
class TableStore {
public:
    /// Throws when the file can't be read.
    explicit TableStore(const std::filesystem::path& file);

    /// Of each table, the newest rows that the client can use: those of its first A/B group that has any, or else the
    /// default ones.
    const Tables& For(std::string_view clientVersion, const std::vector<std::string>& abVersions);

private:
    /// The rows of one table, or the one set of settings, by packed client version and then by A/B group.
    using Variants = std::map<int, std::map<std::string, Json>, std::greater<>>;

    std::int64_t m_version = 0;
    std::vector<std::pair<std::string, Variants>> m_tables;
    Variants m_settings;
    /// By the variants they are made of, so that made-up versions in requests can't make this grow.
    std::map<std::vector<const Json*>, std::unique_ptr<Tables>> m_selections;
    /// What each recent client and its groups were given, since choosing again for every request is slow.
    std::map<std::pair<int, std::vector<std::string>>, const Tables*> m_chosen;
    /// Requests are read on more than one thread.
    std::mutex m_mutex;
    static constexpr std::size_t MostRemembered = 64;
};

}  // namespace Server
