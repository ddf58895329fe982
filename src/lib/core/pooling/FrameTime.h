#pragma once

#include <cstdint>

/// How much of the current frame has been used up.
namespace Ombrel::Core::GameObjectPool::FrameTime {

int64_t FrameElapsedMilliseconds();

/// Lets background work fill what is left of each frame at a target frame rate.
class RateLimiter {
public:
    /// 0 sets no limit.
    explicit RateLimiter(unsigned targetFPS);

    /// Never in the frame that made the limiter, which is likely to be busy with whatever wanted the work.
    bool CanProcessMoreInThisFrame() const;

private:
    static constexpr int64_t Unlimited = -1;

    int64_t m_tickInterval;
    int m_firstFrame;
};

}  // namespace Ombrel::Core::GameObjectPool::FrameTime
