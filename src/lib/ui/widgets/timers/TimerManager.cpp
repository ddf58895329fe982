/*
 * Calls registered callbacks at most once per UTC second. Registering and unregistering edit a
 * shared list, while OnUpdate walks a copy of it, newest entry first, so a callback may do either
 * during the walk. The Dropped flag, shared between list and copy, marks the entries that are
 * finished, and those still listed are erased after the walk.
 */
#include "lib/ui/widgets/timers/TimerManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"

namespace Ombrel::UI::Timers {
namespace {

std::int64_t WholeSecond() {
    return Clock::UtcTicks() / Clock::TicksPerSecond;
}

}  // namespace

VELMORA_TYPE(TimerManager)

void TimerManager::RegisterTimer(const Tracked* context, Callback callback) {
    if (m_registeredTimers.empty()) m_lastSecond = WholeSecond();
    m_registeredTimers.push_back(std::make_shared<Timer>(Timer{context, std::move(callback)}));
}

void TimerManager::UnregisterTimer(const Tracked* context) {
    const auto timer =
        std::ranges::find(m_registeredTimers, context, [](const auto& entry) { return entry->Context.Get(); });
    if (timer == m_registeredTimers.end()) return;
    (*timer)->Dropped = true;
    // The last entry takes its place.
    *timer = std::move(m_registeredTimers.back());
    m_registeredTimers.pop_back();
}

void TimerManager::OnUpdate() {
    const std::int64_t second = WholeSecond();
    // Seconds that pass between two frames are not made up: updates at 10, 10 and 13 make one
    // round of calls, at 13.
    if (std::exchange(m_lastSecond, second) == second) return;

    // A copy, since a countdown that ends often starts or stops others.
    for (const auto& timer : std::vector(m_registeredTimers.rbegin(), m_registeredTimers.rend())) {
        // An entry whose context is gone is dropped without a call.
        if (!timer->Dropped && (!timer->Context || !Call(*timer))) timer->Dropped = true;
    }
    std::erase_if(m_registeredTimers, [](const auto& timer) { return timer->Dropped; });
}

bool TimerManager::Call(const Timer& timer) {
    try {
        return timer.Refresh();
    } catch (...) {
        Console::Exception("a countdown");
        return false;
    }
}

}  // namespace Ombrel::UI::Timers
