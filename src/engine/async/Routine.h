#pragma once

#include <utility>

#include "engine/async/Fiber.h"
#include "engine/async/Waits.h"

/// A coroutine that is spread over frames. Calling one does nothing yet: hand it to `Component::StartRoutine` or a
/// scheduler, which runs it up to its first wait there and then, or `co_await` it to run it nested. Stopping a routine
/// unwinds its scopes. An exception travels to the outer routine, and is logged at the outermost.
///
/// Coroutines take their parameters by value and are never capturing lambdas.
class [[nodiscard]] Routine {
public:
    struct promise_type : FiberPromise {
        using FiberPromise::FiberPromise;

        struct ReturnToOuter : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().outer ? self.promise().outer : std::noop_coroutine();
            }
        };

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const { return {}; }
        ReturnToOuter final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { (outer ? exception : fiber->m_exception) = std::current_exception(); }

        std::coroutine_handle<> outer;
        std::exception_ptr exception;
    };

    /// A routine that does nothing.
    Routine() = default;
    Routine(Routine&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(m_coroutine, other.m_coroutine);
        return *this;
    }
    ~Routine() {
        if (m_coroutine) m_coroutine.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(m_coroutine); }

    bool await_ready() const { return !m_coroutine || m_coroutine.done(); }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> outer) {
        m_coroutine.promise().fiber = outer.promise().fiber;
        m_coroutine.promise().outer = outer;
        return m_coroutine;
    }
    void await_resume() const {
        if (m_coroutine && m_coroutine.promise().exception) std::rethrow_exception(m_coroutine.promise().exception);
    }

private:
    friend class Fiber;

    explicit Routine(std::coroutine_handle<promise_type> coroutine) : m_coroutine(coroutine) {}

    std::coroutine_handle<promise_type> m_coroutine;
};
