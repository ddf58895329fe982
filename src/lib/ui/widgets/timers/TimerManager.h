#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "lib/core/Singleton.h"

namespace Ombrel::UI::Timers {

/// Calls every countdown's refresh on the first frame of each whole second, so that they all tick together.
class TimerManager : public Core::Singleton<TimerManager> {
public:
    /// Returns whether to be called again.
    using Callback = std::function<bool()>;

    /// The first call comes with the next second. The entry goes with its context, or when its callback throws.
    void RegisterTimer(const Tracked* context, Callback callback);
    /// Removes one entry of the context.
    void UnregisterTimer(const Tracked* context);

protected:
    void OnUpdate() override;

private:
    struct Timer {
        Handle<const Tracked> Context;
        Callback Refresh;
        bool Dropped = false;
    };

    static bool Call(const Timer& timer);

    std::vector<std::shared_ptr<Timer>> m_registeredTimers;
    std::int64_t m_lastSecond = 0;
};

}  // namespace Ombrel::UI::Timers
