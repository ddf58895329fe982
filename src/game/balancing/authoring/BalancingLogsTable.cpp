/*
 * Reads a server's change log into rows, ordered by version and then from the highest id down, and
 * derives a one-line summary of each message.
 */
#include "game/balancing/authoring/BalancingLogsTable.h"

#include "engine/base/Json.h"

using namespace Balancing;

void BalancingLogData::Describe(Columns& columns) {
    columns.Number("id", ID)
        .Enum("log_type", BalancingLogType)
        .Text("user_name", UserName)
        .Number("epoch_seconds", EpochSeconds)
        .Text("log_message", LogMessage)
        .Number("cache_version", CacheVersion);
}

void BalancingLogData::Order(SortKey& key) const {
    key.Versions(*this).Descending(ID);
}

void BalancingLogData::AfterLoad(const Json&) {
    const auto lineEnd = LogMessage.find('\n');
    // "New prices\nfor items" becomes "New prices...", while a message without a line break is
    // kept whole.
    FirstLogLine = lineEnd == std::string::npos ? LogMessage : LogMessage.substr(0, lineEnd) + "...";
}

BalancingLogsData::BalancingLogsData() : BalancingTable({"balancing_logs", "BalancingLogs", ABTesting::No}) {}

// Gives no rows, however many are loaded.
Json BalancingLogsData::Save() const {
    return Json::Array();
}
