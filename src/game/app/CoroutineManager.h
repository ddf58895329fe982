#pragma once

#include "lib/core/Singleton.h"
#include "lib/core/async/AsyncOperation.h"
#include "lib/core/async/CoroutineScheduler.h"

/// Hosts routines that must go on when the object that started them is hidden or unloaded:
/// `CoroutineManager::Instance()->StartRoutine(...)`.
class CoroutineManager : public Ombrel::Core::Singleton<CoroutineManager> {
public:
    /// Runs the routine in the shared list, which is ticked before any component's update.
    RoutineHandle RegisterScheduledEnumerator(Routine routine) {
        return m_scheduler.StartCoroutine(std::move(routine));
    }
    void StopScheduledEnumerator(const RoutineHandle& node) { m_scheduler.StopCoroutine(node); }

    /// Blocks input until the operation completes, and shows the spinner if that takes a while.
    void RunBlockingOperation(AsyncOperationPtr<> operation);

protected:
    void OnUpdate() override;

private:
    Ombrel::Core::Async::CoroutineScheduler m_scheduler;
};
