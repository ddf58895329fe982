/*
 * Loads the balancing data once, sorts its rows by client version and A/B group, and gives each
 * client the set that fits it. TableStore::For picks one variant of each table and one of the
 * settings, and shares a single Tables among clients whose picks are the same. Its rows are then
 * looked up by their fields. For a reply that is to carry the tables, Send leaves a marker,
 * TakeTables removes it before the reply is written, and WithTables joins the written reply to
 * text made once per Tables.
 */
#include "server/game/Tables.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "server/frame/WireJson.h"
#include "server/game/Refusal.h"

#include <optional>

namespace Server {

namespace {

bool Matches(const Json& row, const Json::Object& values) {
    return std::ranges::all_of(values, [&](const auto& value) { return row[value.first] == value.second; });
}

/// 1.2.3 is 1,002,003, as rows carry it.
int PackVersion(std::string_view text) {
    auto parts = Strings::Split(text, '.');
    // "1.2" counts as 1.2.0, and a fourth part is dropped. The clamp keeps a part from spilling
    // into the one before it: 1.2.1500 becomes 1,002,999. The largest result, 999,999,999, still
    // fits an int.
    parts.resize(3);
    int packed = 0;
    for (const auto& part : parts) packed = packed * 1000 + std::clamp(Strings::ParseInt(part).value_or(0), 0, 999);
    return packed;
}

const Json* Choose(const auto& variants, int clientVersion, const std::vector<std::string>& abVersions) {
    const auto newest = variants.lower_bound(clientVersion);
    if (newest == variants.end()) return nullptr;
    const auto& groups = newest->second;
    // The client's own order decides: the first of its groups that has a variant here wins. If
    // none has, "default" is taken, and without that the result is null; the groups of other
    // versions are not tried.
    const auto tested = std::ranges::find_if(abVersions, [&](const auto& group) { return groups.contains(group); });
    const auto chosen = groups.find(tested == abVersions.end() ? "default" : *tested);
    return chosen == groups.end() ? nullptr : &chosen->second;
}

/// The id of a row or of a look-up as a plain integer, which equals another such integer, and nothing else, exactly
/// when their numbers are equal.
std::optional<std::int64_t> PlainId(const Json& id) {
    if (!id.IsInteger() || id != Json(id.AsLong())) return std::nullopt;
    return id.AsLong();
}

}  // namespace

Tables::Tables(std::int64_t version, Json data, Json settings)
    : m_version(version), m_data(std::move(data)), m_settings(std::move(settings)) {
    if (!m_data.IsObject()) return;
    for (const auto& [table, rows] : m_data.AsObject()) {
        std::unordered_map<std::int64_t, std::size_t> byId;
        // A table is indexed only if every row has a plain integer id. One row without it leaves
        // the whole table out, and Find then scans it.
        bool plain = rows.IsArray();
        for (std::size_t index = 0; plain && index < rows.Elements().size(); ++index) {
            const std::optional<std::int64_t> id = PlainId(rows.Elements()[index]["id"]);
            plain = id.has_value();
            // For a duplicate id emplace keeps the first row, which is also the one that a scan
            // would find.
            if (plain) byId.emplace(*id, index);
        }
        if (plain) m_rowsById.emplace(table, std::move(byId));
    }
}

const Json* Tables::Find(std::string_view table, const Json::Object& values) const {
    const auto& rows = Rows(table);
    if (values.Size() == 1 && values.begin()->first == "id") {
        const std::optional<std::int64_t> id = PlainId(values.begin()->second);
        // An id that is not a plain integer, or a table without an index, falls through to the
        // scan below, which compares the values as Json.
        if (const auto indexed = m_rowsById.find(table); id && indexed != m_rowsById.end()) {
            const auto row = indexed->second.find(*id);
            return row == indexed->second.end() ? nullptr : &rows[row->second];
        }
    }
    const auto row = std::ranges::find_if(rows, [&](const Json& candidate) { return Matches(candidate, values); });
    return row == rows.end() ? nullptr : &*row;
}

const Json& Tables::Get(std::string_view table, const Json::Object& values) const {
    if (const Json* row = Find(table, values)) return *row;
    throw Refusal(GameError::BalancingDataError, fmt::format("No row {} in {}", Json(values).Dump(), table));
}

std::vector<const Json*> Tables::FindAll(std::string_view table, const Json::Object& values) const {
    std::vector<const Json*> found;
    for (const Json& row : Rows(table)) {
        if (Matches(row, values)) found.push_back(&row);
    }
    return found;
}

bool Tables::IsItemOfType(const Json& item, int type) const {
    for (const Json& own : item["types"].Elements()) {
        const Json* row = Find("item_type", {{"id", own}});
        // No path is longer than the table, unless it runs in a circle.
        for (size_t step = 0; row && step < Rows("item_type").size(); ++step) {
            if ((*row)["id"] == type) return true;
            // A parent id that no row has gives null and ends the climb.
            row = Find("item_type", {{"id", (*row)["parent_id"]}});
        }
    }
    return false;
}

void Tables::Send(Json::Object& reply, std::int64_t heldVersion) const {
    // The null only marks the place of the tables, so that handlers need not copy them into the
    // reply. A client that already holds this version is sent the version number alone.
    if (heldVersion != m_version) reply[DataKey] = nullptr;
    reply["balancing_version"] = m_version;
}

bool Tables::TakeTables(Json::Object& reply) {
    return reply.Remove(DataKey);
}

RawReply Tables::WithTables(std::string_view writtenReply) const {
    // One Tables serves several threads, so the large text is written under call_once; each reply
    // then shares it instead of copying it.
    std::call_once(m_writtenOnce, [this] {
        std::string written =
            WriteForClient(Json::Object{{std::string(SettingsKey), m_settings}, {std::string(DataKey), m_data}});
        // Without its closing brace the text can be continued: {"a":1 followed by a comma and
        // "b":2} makes one object. For an empty reply the comma is left out and only the brace is
        // added. The written reply must therefore be an object, and its first character is
        // dropped.
        written.pop_back();
        m_written = std::make_shared<const std::string>(std::move(written));
    });
    // The members of both objects, within one pair of braces.
    RawReply reply{.sharedStart = m_written};
    if (writtenReply != "{}") reply.body += ',';
    reply.body.append(writtenReply.substr(1));
    return reply;
}

TableStore::TableStore(const std::filesystem::path& file) {
    const Json exported = Json::Parse(Files::Read(file).value_or(""));
    if (!exported.IsObject()) throw std::runtime_error("Cannot read the balancing data in " + file.string());

    m_version = exported["balancing_version"].AsLong();
    for (const auto& [name, rows] : exported["balancing_data"].Members()) {
        Variants& variants = m_tables.emplace_back(name, Variants()).second;
        for (const Json& row : rows.Elements()) {
            variants[row["min_client_version"].AsInt()][row["version"].AsString()].Append(row);
        }
    }
    for (const Json& group : exported["balancing_settings"].Elements()) {
        for (const Json& set : group["ab_versions"].Elements()) {
            m_settings[PackVersion(group["client_version"].AsString())][set["ab_version"].AsString()] =
                set["balancing_settings"];
        }
    }
}

const Tables& TableStore::For(std::string_view clientVersion, const std::vector<std::string>& abVersions) {
    const int packed = PackVersion(clientVersion);
    auto key = std::pair(packed, abVersions);
    const std::scoped_lock lock(m_mutex);
    if (const auto known = m_chosen.find(key); known != m_chosen.end()) return *known->second;
    const Json* settings = Choose(m_settings, packed, abVersions);
    // Thrown before anything is remembered, so made-up versions do not fill the map.
    if (!settings) throw Refusal(GameError::OldAppVersion, "There is no data for this version of the game");

    std::vector<const Json*> chosen;
    for (const auto& [name, variants] : m_tables) chosen.push_back(Choose(variants, packed, abVersions));
    chosen.push_back(settings);

    // The addresses of the picked variants are the key, which holds because the store's variants
    // do not change after loading. Two versions with the same picks, say 1.2.3 and 1.2.4, thus get
    // the same Tables.
    auto& selection = m_selections[chosen];
    if (!selection) {
        Json data;
        // A table with no variant for this client becomes an empty array, so a look-up in it finds
        // no row.
        for (size_t i = 0; i < m_tables.size(); ++i) data[m_tables[i].first] = chosen[i] ? *chosen[i] : Json::Array();
        selection = std::make_unique<Tables>(m_version, std::move(data), *settings);
    }
    // Versions and groups come from request headers, so their number is bounded here. Clearing
    // forgets only the shortcuts: the Tables stay in m_selections, and references handed out
    // earlier remain valid.
    if (m_chosen.size() >= MostRemembered) m_chosen.clear();
    m_chosen.emplace(std::move(key), selection.get());
    return *selection;
}

}  // namespace Server
