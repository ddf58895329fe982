#pragma once

#include <memory>

#include "engine/base/DateTime.h"

/// A countdown to a moment of the server's time. Its holder updates it in place, so views may keep it.
class TimeModel {
public:
    explicit TimeModel(int64_t secondsSinceEpoch = 0) : m_finishTime(secondsSinceEpoch) {}

    /// Null for a timestamp below 1. Otherwise `model`, or a new one, set to that time.
    static std::shared_ptr<TimeModel> CreateOrUpdate(int64_t timestamp, std::shared_ptr<TimeModel> model);
    static std::shared_ptr<TimeModel> CreateOrUpdate(DateTime time, std::shared_ptr<TimeModel> model) {
        return CreateOrUpdate(time.ToUnixSeconds(), std::move(model));
    }

    void Initialise(int64_t secondsSinceEpoch) { m_finishTime = secondsSinceEpoch; }
    int64_t FinishTimestamp() const { return m_finishTime; }
    DateTime ToDateTime() const;

    /// Whole seconds, never negative.
    int64_t GetTimeRemaining() const;
    int64_t RemainingSeconds() const { return GetTimeRemaining(); }
    bool IsComplete() const { return GetTimeRemaining() < 1; }

    auto operator<=>(const TimeModel&) const = default;

private:
    int64_t m_finishTime;
};
