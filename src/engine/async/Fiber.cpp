/*
 * Runs coroutines as fibers that a frame loop resumes when their waits are over. Start or Run
 * resumes a fiber at once and lists it if it has not finished; the tick functions then ask the
 * listed waits of their kind and resume those that are ready. A fiber cannot be destroyed while
 * its own code or condition runs, so Stop only marks it then, and IsReady or Resume unwinds it
 * afterwards.
 */
#include "engine/async/Fiber.h"

#include <utility>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"

std::shared_ptr<Fiber> Fiber::Create(Routine routine, std::shared_ptr<const FiberTime> time) {
    // Takes the coroutine out of the routine, so that the fiber alone destroys it.
    const auto root = std::exchange(routine.m_coroutine, nullptr);
    auto fiber = std::make_shared<Fiber>(root);
    fiber->m_time = std::move(time);
    if (root) root.promise().fiber = fiber.get();
    return fiber;
}

bool Fiber::IsReady() {
    if (IsComplete() || m_running) return false;
    if (!m_wait) return true;

    // A condition may stop its own fiber, which must not free the wait that is being asked.
    m_running = true;
    bool over = true;
    try {
        over = m_wait->IsOver(*this);
    } catch (...) {
        // The exception is kept in the wait and over stays true, so the fiber counts as ready and
        // is resumed.
        m_wait->m_exception = std::current_exception();
    }
    m_running = false;
    if (m_stopped) Unwind();
    return over && !IsComplete();
}

void Fiber::Resume() {
    if (IsComplete() || m_running) return;
    // The body may drop the last handle to its own fiber; this keeps the members below valid until
    // the end.
    const auto self = shared_from_this();
    // Cleared before resuming, because the body may set a new wait through Suspend.
    m_wait = nullptr;
    m_running = true;
    m_leaf.resume();
    m_running = false;

    if (m_exception) Console::Exception(m_place ? m_place() : "a routine", std::exchange(m_exception, nullptr));
    if (m_stopped || m_root.done()) Unwind();
}

void Fiber::Stop() {
    if (IsComplete()) return;
    const auto self = shared_from_this();
    m_stopped = true;
    if (!m_running) Unwind();
}

void Fiber::Unwind() {
    m_wait = nullptr;
    // The handle is cleared first, so a destructor in the frame that leads back here finds nothing
    // to destroy again.
    if (const auto root = std::exchange(m_root, nullptr)) root.destroy();
}

FiberTime Fiber::Now() const {
    return m_time ? *m_time : FiberTime{Clock::FrameCount(), Clock::Time()};
}

bool AWait::Suspend(Fiber& fiber, std::coroutine_handle<> coroutine) {
    // A stopped fiber suspends without beginning the wait, so that control returns and it can be
    // unwound.
    if (!fiber.m_stopped && !Begin(fiber)) return false;
    fiber.m_leaf = coroutine;
    fiber.m_wait = this;
    return true;
}

namespace Routines {
namespace {

/// Bounds how often, in one frame, fibers that wait for each other may hand over.
constexpr int MaxHandovers = 64;

Resettable<std::vector<RoutineHandle>> s_fibers;

bool ResumeReady(bool (*include)(AWait::Kind)) {
    bool resumed = false;
    auto& fibers = *s_fibers;
    // Fibers added during the loop are left for a later pass, and the second bound ends it if
    // StopAll empties the list. Indices are used because an append may move the elements.
    for (size_t i = 0, count = fibers.size(); i < std::min(count, fibers.size()); ++i) {
        Fiber& fiber = *fibers[i];
        if (!fiber.CurrentWait() || !include(fiber.CurrentWait()->GetKind()) || !fiber.IsReady()) continue;
        fiber.Resume();
        resumed = true;
    }
    return resumed;
}

void TickKinds(bool (*include)(AWait::Kind)) {
    bool resumed = ResumeReady(include);
    // If A waits for B and B for C, listed in that order, C ends in the first pass, B in the next
    // and A in the one after, all in one frame.
    for (int i = 0; resumed && i < MaxHandovers; ++i) {
        resumed = ResumeReady([](AWait::Kind kind) { return kind == AWait::Kind::Dependent; });
    }
    // Removal waits until the passes are over, so that their indices stay valid.
    std::erase_if(*s_fibers, [](const RoutineHandle& fiber) { return fiber->IsComplete(); });
}

}  // namespace

RoutineHandle Start(Routine routine) {
    auto fiber = Fiber::Create(std::move(routine));
    Run(fiber);
    return fiber;
}

void Run(const RoutineHandle& fiber) {
    fiber->Resume();
    if (!fiber->IsComplete()) s_fibers->push_back(fiber);
}

void Tick() {
    TickKinds([](AWait::Kind kind) { return kind != AWait::Kind::EndOfFrame; });
}

void TickDependent() {
    TickKinds([](AWait::Kind kind) { return kind == AWait::Kind::Dependent; });
}

void TickEndOfFrame() {
    TickKinds([](AWait::Kind kind) { return kind == AWait::Kind::EndOfFrame; });
}

void StopAll() {
    while (!s_fibers->empty()) {
        // The list is taken out before stopping, since destructors may start new fibers; the outer
        // loop stops those too.
        for (const auto& fiber : std::exchange(*s_fibers, {})) fiber->Stop();
    }
}

size_t Count() {
    return s_fibers->size();
}

}  // namespace Routines
