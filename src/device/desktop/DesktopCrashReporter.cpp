#include "device/ICrashReporter.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Statics.h"

namespace Device {

namespace {

/// Appends each report, with the lines that led up to it, to crash-reports.log in the data folder. Nothing is sent.
class DesktopCrashReporter final : public ICrashReporter {
public:
    void Log(std::string_view line) override {
        if (m_recentLines.size() == LinesKept) m_recentLines.pop_front();
        m_recentLines.emplace_back(line);
    }

    void ReportNonFatal(std::string_view message) override {
        std::string report = fmt::format("== {} {}\n", DateTime::UtcNow().ToString("u"), message);
        for (const std::string& line : std::exchange(m_recentLines, {})) report += line + "\n";
        Files::Append(Files::DataFolder() / "crash-reports.log", report);
    }

private:
    static constexpr std::size_t LinesKept = 32;

    std::deque<std::string> m_recentLines;
};

}  // namespace

ICrashReporter& ICrashReporter::Current() {
    static Resettable<DesktopCrashReporter> reporter;
    return *reporter;
}

}  // namespace Device
