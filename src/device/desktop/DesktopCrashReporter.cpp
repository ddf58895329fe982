/*
 * Collects custom keys and recent log lines in memory and writes them out when a non-fatal error
 * is reported. Keys stay for later reports, whereas the lines are used up by the report that
 * includes them. The line buffer has a mutex, which logging and reporting both take.
 */
#include <unistd.h>

#include "device/ICrashReporter.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Statics.h"

namespace Device {

namespace {

/// Appends each report, with the lines that led up to it, to crash-reports.log in the data folder. Nothing is sent.
class DesktopCrashReporter final : public ICrashReporter {
public:
    std::string MissingDependencies() const override {
        // An empty answer means nothing is missing; a folder that can't be written to, or doesn't
        // exist, gives the explanation below.
        if (access(Files::DataFolder().c_str(), W_OK) == 0) return {};
        return "the data folder " + Files::DataFolder().string() + " cannot be written";
    }
    void SetUserId(std::string id) override { SetCustomKey("User", std::move(id)); }
    void SetCustomKey(std::string key, std::string value) override { m_keys[std::move(key)] = std::move(value); }

    void Log(std::string_view line) override {
        const std::scoped_lock lock(m_linesMutex);
        // Keeps the newest 32 lines: the 33rd pushes out the first.
        if (m_recentLines.size() == LinesKept) m_recentLines.pop_front();
        m_recentLines.emplace_back(line);
    }

    void ReportNonFatal(std::string_view message) override {
        std::string report = fmt::format("== {} {}\n", DateTime::UtcNow().ToString("u"), message);
        for (const auto& [key, value] : m_keys) report += fmt::format("{}: {}\n", key, value);
        const std::scoped_lock lock(m_linesMutex);
        for (const std::string& line : std::exchange(m_recentLines, {})) report += line + "\n";
        Files::Append(Files::DataFolder() / "crash-reports.log", report);
    }

private:
    static constexpr std::size_t LinesKept = 32;

    std::map<std::string, std::string> m_keys;
    std::mutex m_linesMutex;
    std::deque<std::string> m_recentLines;
};

}  // namespace

ICrashReporter& ICrashReporter::Current() {
    static Resettable<DesktopCrashReporter> reporter;
    return *reporter;
}

}  // namespace Device
