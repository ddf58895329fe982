#pragma once

#include <optional>

#include "engine/base/Console.h"
#include "engine/scene/Component.h"
#include "lib/ui/flow/UIView.h"

/// Starts the crash reporter, and tells it who is playing.
class CrashReportInit : public Component {
public:
    static bool CrashReportingInitialised();

private:
    void OnFirstFrame() override;
    static Routine SetUserIDCoroutine();
};

/// Leaves the crash reporter a trail: the device, every view and trigger, and every warning or worse in the log. HTTP
/// errors, and triggers that lead nowhere, become reports.
class CrashReportLogging : public Component {
private:
    void OnFirstFrame() override { StartRoutine(Listen()); }
    void OnDestroy() override { m_logListener.reset(); }

    Routine Listen();
    void OnViewEnter(const Handle<UIView>& previous, const Handle<UIView>& entered);
    void OnTrigger(const std::string& name, bool consumed);
    void OnHTTPError(int code);

    std::optional<Console::Listener> m_logListener;
};
