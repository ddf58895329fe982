/*
 * Drives routines from one list: starting a routine appends to it, and each tick sweeps out the
 * finished ones and resumes those that are ready, judged by a clock shared with them.
 */
#include "lib/core/async/CoroutineScheduler.h"

#include <algorithm>

namespace Ombrel::Core::Async {
namespace {

Routine ThenCall(Routine routine, std::function<void()> callback) {
    co_await routine;
    callback();
}

}  // namespace

RoutineHandle CoroutineScheduler::StartCoroutine(Routine fiber, std::function<void()> callback) {
    if (!fiber) return nullptr;
    const auto handle =
        Fiber::Create(callback ? ThenCall(std::move(fiber), std::move(callback)) : std::move(fiber), m_now);
    // Listed before it first runs, so that a stop of all routines from inside it reaches it too.
    m_routines->push_back(handle);
    handle->Resume();
    return handle;
}

void CoroutineScheduler::StopCoroutine(const RoutineHandle& coroutine) {
    if (coroutine) coroutine->Stop();
}

void CoroutineScheduler::StopAllCoroutines() {
    const auto routines = *m_routines;
    for (auto index = routines.size(); index-- > 0;) routines[index]->Stop();
}

bool CoroutineScheduler::HasCoroutines() const {
    return !std::ranges::all_of(*m_routines, &Fiber::IsComplete);
}

void CoroutineScheduler::UpdateAllCoroutines(int frame, float time) {
    *m_now = {frame, time};
    const auto routines = m_routines;
    // Swept before the loop, not in it. A routine started in the loop is appended, so with three
    // listed the loop visits 2, 1, 0 and never the new one at 3.
    std::erase_if(*routines, std::mem_fn(&Fiber::IsComplete));
    for (auto index = routines->size(); index-- > 0;) {
        if (auto& routine = *routines->at(index); routine.IsReady()) routine.Resume();
    }
}

}  // namespace Ombrel::Core::Async
