#pragma once

#include <string>
#include <string_view>

namespace Device {

/// The service that tells the developers what went wrong on a player's device.
class ICrashReporter {
public:
    static ICrashReporter& Current();
    virtual ~ICrashReporter() = default;

    /// Checks what the reporter needs: empty when it can be used, else what stands in the way.
    virtual std::string MissingDependencies() const = 0;
    /// These go with every later report.
    virtual void SetUserId(std::string id) = 0;
    virtual void SetCustomKey(std::string key, std::string value) = 0;

    /// Leaves a line for later reports to carry. Safe on any thread.
    virtual void Log(std::string_view line) = 0;
    /// Reports something that the game survived.
    virtual void ReportNonFatal(std::string_view message) = 0;
};

}  // namespace Device
