#pragma once

#include <functional>
#include <vector>

#include "engine/async/Routine.h"

namespace Ombrel::Core::Async {

/// Runs routines only when its host ticks it, and judges their waits by the frame and time of the latest tick. A
/// routine that throws is logged and dropped. Those still running are stopped when the scheduler goes.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    ~CoroutineScheduler() { StopAllCoroutines(); }

    /// Runs the routine up to its first wait. `callback` runs when it has run to its end. Null for no routine.
    RoutineHandle StartCoroutine(Routine fiber, std::function<void()> callback = {});
    /// Also stops the routines nested in it. Does nothing for null.
    void StopCoroutine(const RoutineHandle& coroutine);
    void StopAllCoroutines();
    bool HasCoroutines() const;

    /// The newest routine goes first. One that is started during the tick waits for the next.
    void UpdateAllCoroutines(int frame, float time);

private:
    std::shared_ptr<FiberTime> m_now = std::make_shared<FiberTime>();
    /// Shared with a tick in progress, since a routine may destroy the scheduler's host.
    std::shared_ptr<std::vector<RoutineHandle>> m_routines = std::make_shared<std::vector<RoutineHandle>>();
};

}  // namespace Ombrel::Core::Async
