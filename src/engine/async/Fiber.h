#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class AWait;
class Routine;

/// The frame number and the scaled time by which a fiber's waits are judged.
struct FiberTime {
    int frame = 0;
    float seconds = 0;
};

/// One running routine or task, with the routines nested in it. The main loop drives most of them (see `Routines`); a
/// hand-ticked scheduler makes its own with `Create`, and calls `Resume` whenever `IsReady`.
class Fiber : public std::enable_shared_from_this<Fiber> {
public:
    /// Nothing runs until the first `Resume`. Without `time` the fiber follows the engine's clock.
    static std::shared_ptr<Fiber> Create(Routine routine, std::shared_ptr<const FiberTime> time = nullptr);

    explicit Fiber(std::coroutine_handle<> root) : m_root(root), m_leaf(root) {}
    Fiber(const Fiber&) = delete;
    ~Fiber() { Unwind(); }

    bool IsReady();
    /// Runs up to the next wait. An exception that leaves the routine is logged and ends it.
    void Resume();
    /// Unwinds the routine's scopes: at once, or at its next wait if it is the one running.
    void Stop();

    /// Ended or stopped. A fiber can be awaited for this.
    bool IsComplete() const { return !m_root || m_stopped; }
    bool WasStopped() const { return m_stopped; }

    FiberTime Now() const;
    const AWait* CurrentWait() const { return m_wait; }
    /// Names the fiber in the log.
    void SetPlace(std::function<std::string()> place) { m_place = std::move(place); }

private:
    friend class AWait;
    friend class Routine;

    void Unwind();

    std::coroutine_handle<> m_root;
    std::coroutine_handle<> m_leaf;
    AWait* m_wait = nullptr;
    std::shared_ptr<const FiberTime> m_time;
    std::function<std::string()> m_place;
    std::exception_ptr m_exception;
    bool m_running = false;
    bool m_stopped = false;
};

using RoutineHandle = std::shared_ptr<Fiber>;

/// What the promises of routines and tasks share.
struct FiberPromise {
    FiberPromise() = default;

    /// A member coroutine of an object held by `shared_ptr` keeps that object's memory alive until it ends.
    template <class Self, class... Args>
    explicit FiberPromise(Self& self, Args&...) {
        if constexpr (requires { self.weak_from_this(); }) keepAlive = self.weak_from_this().lock();
    }

    Fiber* fiber = nullptr;
    std::shared_ptr<const void> keepAlive;
};

/// The base of whatever a routine or task can `co_await`.
class AWait {
public:
    enum class Kind {
        Polled,      ///< Asked once a frame.
        Dependent,   ///< Waits for another fiber's work, so it is asked again when one has run.
        EndOfFrame,  ///< Asked after rendering.
    };

    explicit AWait(Kind kind = Kind::Polled) : m_kind(kind) {}
    virtual ~AWait() = default;

    Kind GetKind() const { return m_kind; }

    bool await_ready() const { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> coroutine) {
        return Suspend(*coroutine.promise().fiber, coroutine);
    }
    void await_resume() const {
        if (m_exception) std::rethrow_exception(m_exception);
    }

protected:
    /// Returns whether to wait at all.
    virtual bool Begin(const Fiber& fiber) { return !IsOver(fiber); }
    /// An exception from here is thrown inside the waiting coroutine.
    virtual bool IsOver(const Fiber& fiber) = 0;

private:
    friend class Fiber;

    bool Suspend(Fiber& fiber, std::coroutine_handle<> coroutine);

    Kind m_kind;
    std::exception_ptr m_exception;
};

/// The fibers that the main loop drives.
namespace Routines {

/// Starts a routine that no component hosts, and runs it up to its first wait.
RoutineHandle Start(Routine routine);
/// Runs the fiber up to its first wait and keeps it going from there.
void Run(const RoutineHandle& fiber);

void Tick();
/// Goes on with the fibers that wait for another's work, or for an operation, that has ended since the last tick.
void TickDependent();
void TickEndOfFrame();
void StopAll();
size_t Count();

}  // namespace Routines
