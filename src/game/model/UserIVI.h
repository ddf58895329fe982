#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

namespace Balancing {
struct IVIRewardData;
}

/// How many rewarded videos of each offer the player may watch. The server reports the charges, and between its
/// messages they come back by whole periods.
class UserIVI {
public:
    /// Reloaded in place. An offer that the table lacks counts as full.
    struct IVIState {
        void Load(const Json& charge);

        bool IsMaxed() const;
        void RefreshAmount();
        DateTime TimeToFull() const;
        /// None when it is full, or never recharges.
        std::optional<DateTime> NextRefresh() const;

        std::string ID;
        int Amount = 0;
        DateTime LastRecharge;
        std::shared_ptr<const Balancing::IVIRewardData> RewardData;
    };

    /// One record, or a list of them.
    void Load(const Json& charges);

    /// Null when the server has not reported that offer.
    std::shared_ptr<IVIState> Get(std::string_view id) const;
    const std::vector<std::shared_ptr<IVIState>>& GetAll() const { return m_iviStates; }

    /// The earliest coming charge that has been seen.
    std::optional<DateTime> NextRefresh() const { return m_nextRefresh; }
    void CheckNextRefresh();
    void CheckNextRefresh(const IVIState& state);

private:
    void LoadOne(const Json& charge);

    std::optional<DateTime> m_nextRefresh;
    std::vector<std::shared_ptr<IVIState>> m_iviStates;
};
