#pragma once

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/scene/Frame.h"
#include "lib/core/logging/LogID.h"

#include <chrono>

namespace Ombrel::Core {

/// Logs, at the verbose level, how long its scope really took. While the app shuts down, when categories may be
/// going, it writes the line straight to the console instead.
class StopwatchLog {
public:
    explicit StopwatchLog(std::string name, int category = LogID::CORE)
        : m_name(std::move(name)), m_category(category) {}
    StopwatchLog(const StopwatchLog&) = delete;
    StopwatchLog& operator=(const StopwatchLog&) = delete;

    ~StopwatchLog() {
        const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - m_start;
        if (!Frame::IsPlaying()) {
            Console::Info(Format("{0} took {1}s", m_name, elapsed.count()));
            return;
        }
        Log::Verbose(m_category, "{0} took {1}s", m_name, elapsed.count());
    }

private:
    std::string m_name;
    int m_category;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace Ombrel::Core
