/*
 * Ticks the shared scheduler on each update, but starts blocking operations through StartRoutine
 * instead.
 */
#include "game/app/CoroutineManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "game/app/input/EnableInputScope.h"

namespace {

Routine BlockingRoutine(AsyncOperationPtr<> operation) {
    // Lives in the coroutine's frame, so it lasts across the wait and ends with the routine.
    const EnableInputScope blockInput(false, "BlockingRoutine", true);
    co_await operation;
}

}  // namespace

VELMORA_TYPE(CoroutineManager)

void CoroutineManager::RunBlockingOperation(AsyncOperationPtr<> operation) {
    StartRoutine(BlockingRoutine(std::move(operation)));
}

void CoroutineManager::OnUpdate() {
    m_scheduler.UpdateAllCoroutines(Clock::FrameCount(), Clock::Time());
}
