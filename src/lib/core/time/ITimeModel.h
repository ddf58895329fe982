#pragma once

#include <cstdint>

namespace Ombrel::Core::Time {

/// Something that finishes at a known time.
class ITimeModel {
public:
    virtual ~ITimeModel() = default;

    /// Seconds since the epoch.
    virtual int64_t FinishTimestamp() const = 0;
    virtual int64_t RemainingSeconds() const = 0;
    virtual bool IsComplete() const = 0;
};

}  // namespace Ombrel::Core::Time
