/*
 * Measures real time since the current frame's input phase, which `RateLimiter` compares with a
 * frame's budget.
 */
#include "lib/core/pooling/FrameTime.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/scene/Frame.h"

namespace Ombrel::Core::GameObjectPool::FrameTime {
namespace {

Resettable<double> s_frameStart;
const FrameHook s_restart(FramePhase::Input, [] { *s_frameStart = Clock::RealSeconds(); });

}  // namespace

int64_t FrameElapsedMilliseconds() {
    return static_cast<int64_t>((Clock::RealSeconds() - *s_frameStart) * 1000);
}

// A target of 60 gives 1000 / 60 = 16 ms. Above 1000 the division gives 0, which is raised to 1 so
// that some work can still be done.
RateLimiter::RateLimiter(unsigned targetFPS)
    : m_tickInterval(targetFPS == 0 ? Unlimited : std::max<int64_t>(1000 / targetFPS, 1)),
      m_firstFrame(Clock::FrameCount()) {}

bool RateLimiter::CanProcessMoreInThisFrame() const {
    // Having no limit also lifts the wait for a second frame.
    if (m_tickInterval == Unlimited) return true;
    return Clock::FrameCount() > m_firstFrame && FrameElapsedMilliseconds() < m_tickInterval;
}

}  // namespace Ombrel::Core::GameObjectPool::FrameTime
