#pragma once

#include <algorithm>

#include "engine/base/DateTime.h"
#include "lib/core/time/ITimeModel.h"

namespace Ombrel::Core::Time {

/// A countdown by the device's own clock, for what the server has no say in.
class OfflineTimeModel final : public ITimeModel {
public:
    OfflineTimeModel(int64_t secondsSinceEpoch = 0) : m_finishTime(secondsSinceEpoch) {}

    int64_t FinishTimestamp() const override { return m_finishTime; }
    int64_t RemainingSeconds() const override {
        return std::max<int64_t>(0, m_finishTime - DateTime::UtcNow().ToUnixSeconds());
    }
    bool IsComplete() const override { return RemainingSeconds() < 1; }

    /// The earlier finish comes first.
    std::strong_ordering CompareTo(const ITimeModel& other) const { return m_finishTime <=> other.FinishTimestamp(); }

private:
    int64_t m_finishTime;
};

}  // namespace Ombrel::Core::Time
