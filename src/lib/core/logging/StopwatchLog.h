#pragma once

#include "lib/core/logging/LogID.h"

#include <chrono>

namespace Ombrel::Core {

/// Logs, at the verbose level, how long its scope really took.
class StopwatchLog {
public:
    explicit StopwatchLog(std::string name, int category = LogID::CORE)
        : m_name(std::move(name)), m_category(category) {}
    StopwatchLog(const StopwatchLog&) = delete;
    StopwatchLog& operator=(const StopwatchLog&) = delete;

    ~StopwatchLog() {
        const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - m_start;
        Log::Verbose(m_category, "{0} took {1}s", m_name, elapsed.count());
    }

private:
    std::string m_name;
    int m_category;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace Ombrel::Core
