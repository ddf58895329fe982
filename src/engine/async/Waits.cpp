/*
 * Each wait here is built with a length, to which `Begin` adds the current time, making it the
 * deadline that `IsOver` tests.
 */
#include "engine/async/Waits.h"

#include "engine/base/Clock.h"

bool WaitFrames::Begin(const Fiber& fiber) {
    m_frame += fiber.Now().frame;
    return true;
}

bool WaitFrames::IsOver(const Fiber& fiber) {
    return fiber.Now().frame >= m_frame;
}

bool WaitSeconds::Begin(const Fiber& fiber) {
    // Begun at frame 10 and 5.0 seconds, a wait of 0.5 ends once both frame 11 and 5.5 seconds are
    // reached.
    m_end = {fiber.Now().frame + 1, fiber.Now().seconds + m_end.seconds};
    return true;
}

bool WaitSeconds::IsOver(const Fiber& fiber) {
    const FiberTime now = fiber.Now();
    return now.frame >= m_end.frame && now.seconds >= m_end.seconds;
}

bool WaitRealSeconds::Begin(const Fiber& fiber) {
    m_end += Clock::RealSeconds();
    m_firstFrame = fiber.Now().frame + 1;
    return true;
}

bool WaitRealSeconds::IsOver(const Fiber& fiber) {
    return fiber.Now().frame >= m_firstFrame && Clock::RealSeconds() >= m_end;
}
