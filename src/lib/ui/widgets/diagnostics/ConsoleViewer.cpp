/*
 * Collects log lines from any thread in a bounded queue and shows them once per late update. The
 * mutex guards the queue and its flag, while the text is touched only in the late update.
 */
#include "lib/ui/widgets/diagnostics/ConsoleViewer.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "lib/text/SmartText.h"
#include "lib/ui/LogID.h"

namespace Ombrel::UI {

VELMORA_TYPE(ConsoleViewer)

void ConsoleViewer::Describe(Type<ConsoleViewer>& type) {
    type.Required("panel", &ConsoleViewer::m_panel)
        .Required("text", &ConsoleViewer::m_text)
        .Optional("maxLogs", &ConsoleViewer::m_maxLogs)
        .Method("ToggleConsole", &ConsoleViewer::ToggleConsole);
}

void ConsoleViewer::OnCreate() {
    m_listener.emplace([this](Console::Severity severity, std::string_view message) { Add(severity, message); });
    Log::Info(LogID::UI, "Console Viewer Initialized");
}

void ConsoleViewer::Add(Console::Severity severity, std::string_view message) {
    // Indexed by severity, so the order must follow that enum.
    constexpr std::string_view Names[] = {"Log", "Warning", "Error", "Exception"};
    // Escaping "<" keeps a message from being read as markup.
    std::string line =
        Format("<c=#05F>[{0}]</c> {1}", Names[EnumValue(severity)], Strings::Replace(message, "<", "<lt/>"));

    const std::scoped_lock lock(m_mutex);
    m_logs.push_back(std::move(line));
    if (m_logs.size() > m_maxLogs) m_logs.pop_front();
    m_hasNewLogs = true;
}

void ConsoleViewer::OnLateUpdate() {
    std::unique_lock lock(m_mutex);
    if (!std::exchange(m_hasNewLogs, false)) return;
    const std::string text = Strings::Join({m_logs.begin(), m_logs.end()}, "\n");
    // Released before the text is set: a log call made in there would reach `Add` on this thread
    // and lock the mutex twice.
    lock.unlock();
    m_text->SetText(text);
}

}  // namespace Ombrel::UI
