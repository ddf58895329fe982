#pragma once

#include "game/balancing/table/BalancingTable.h"

enum class BalancingLogType { Unknown = -1, Data = 1, Settings = 2 };

namespace Balancing {

struct BalancingLogData : BalancingDataBaseData {
    int ID = -1;
    ::BalancingLogType BalancingLogType = ::BalancingLogType::Unknown;
    std::string UserName;
    int EpochSeconds = -1;
    std::string LogMessage;
    int CacheVersion = -1;
    /// Ends in "..." when the message has more lines.
    std::string FirstLogLine;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

}  // namespace Balancing

/// The change log that a server keeps of its data, the newest entry first. It is only ever read.
class BalancingLogsData : public BalancingTable<Balancing::BalancingLogData> {
public:
    using BalancingLogData = Balancing::BalancingLogData;

    BalancingLogsData();

    Json Save() const override;
};
