#pragma once

#include <string_view>

namespace Device {

/// The service that tells the developers what went wrong on a player's device.
class ICrashReporter {
public:
    static ICrashReporter& Current();
    virtual ~ICrashReporter() = default;

    /// Leaves a line for later reports to carry.
    virtual void Log(std::string_view line) = 0;
    /// Reports something that the game survived.
    virtual void ReportNonFatal(std::string_view message) = 0;
};

}  // namespace Device
