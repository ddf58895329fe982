#pragma once

#include "lib/core/logging/LogLevel.h"

#include <string>
#include <string_view>

template <class T>
class Type;

namespace Ombrel::Core::Logging {

struct EngineLogConfig {
    static void Describe(Type<EngineLogConfig>& type);

    std::string categoryName;
    bool includeTimestamp = true;
    LogLevel enabledLogLevels = LogLevel::NoVerbose;
    /// A default made in code, which an authored config may replace.
    bool placeHolder = false;
};

/// Somewhere that a category's messages go. `Log` never calls a logger from two threads at once.
class ILogger {
public:
    virtual ~ILogger() = default;

    void Initialize(const EngineLogConfig& config) { m_config = config; }
    bool CanLog(LogLevel level) const { return Includes(m_config.enabledLogLevels, level); }
    bool IsPlaceHolder() const { return m_config.placeHolder; }

    virtual void Write(LogLevel level, std::string_view message) = 0;

protected:
    const EngineLogConfig& Config() const { return m_config; }

private:
    EngineLogConfig m_config;
};

}  // namespace Ombrel::Core::Logging
