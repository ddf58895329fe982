#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "engine/base/Console.h"
#include "engine/scene/Component.h"

namespace Ombrel::UI {

class SmartText;

/// Shows the last lines of the log on a panel. It hears them, from any thread, for as long as it exists.
class ConsoleViewer : public Component {
public:
    static void Describe(Type<ConsoleViewer>& type);

    void ToggleConsole() { m_panel->SetActive(!m_panel->IsActiveSelf()); }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override { m_listener.reset(); }

private:
    void Add(Console::Severity severity, std::string_view message);

    Handle<SceneObject> m_panel;
    Handle<SmartText> m_text;
    unsigned m_maxLogs = 30;

    std::mutex m_mutex;
    std::deque<std::string> m_logs;
    bool m_hasNewLogs = false;
    std::optional<Console::Listener> m_listener;
};

}  // namespace Ombrel::UI
