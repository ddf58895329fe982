#pragma once

#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/async/Routine.h"

/// What awaiting a cancelled task throws. It is never reported as a failure.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("The task was cancelled") {}
};

/// The outcome of a task, apart from its value. A failure that nobody looked at is logged when this goes.
struct TaskOutcome {
    TaskOutcome() = default;
    TaskOutcome(const TaskOutcome&) = delete;
    ~TaskOutcome();

    void Fail(std::exception_ptr failure);
    void Cancel();
    void ThrowUnlessSucceeded();

    std::weak_ptr<Fiber> fiber;
    std::exception_ptr exception;
    bool complete = false, cancelled = false, observed = false;
};

template <class T>
struct TaskState : TaskOutcome {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    void Succeed(Value result) {
        if (complete) return;
        value.emplace(std::move(result));
        complete = true;
    }

    std::optional<Value> value;
};

template <class T>
struct TaskReturn {
    void return_value(T value) { state->Succeed(std::move(value)); }
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

template <>
struct TaskReturn<void> {
    void return_void() { state->Succeed({}); }
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
};

/// A coroutine with a result. It runs to its first wait inside the call, then goes on in the main loop whether or not
/// anyone keeps or awaits it. Copies share the one result. Its exception is thrown at whoever awaits it.
template <class T = void>
class Task {
public:
    struct promise_type : FiberPromise, TaskReturn<T> {
        using FiberPromise::FiberPromise;

        struct StartAtOnce : std::suspend_always {
            void await_suspend(std::coroutine_handle<promise_type> self) const {
                const auto fiber = std::make_shared<Fiber>(self);
                self.promise().fiber = fiber.get();
                self.promise().state->fiber = fiber;
                Routines::Run(fiber);
            }
        };

        /// Unwound before its end, the task counts as cancelled.
        ~promise_type() { this->state->Cancel(); }

        Task get_return_object() { return Task(this->state); }
        StartAtOnce initial_suspend() const { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void unhandled_exception() { this->state->Fail(std::current_exception()); }
    };

    /// No task. It counts as complete, and has no result.
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> state) : m_state(std::move(state)) {}

    explicit operator bool() const { return m_state != nullptr; }
    bool IsComplete() const { return !m_state || m_state->complete; }
    bool IsCancelled() const { return m_state && m_state->cancelled; }
    bool IsFaulted() const { return m_state && m_state->exception && !m_state->cancelled; }

    /// The result of a complete task, or its exception.
    T Result() const {
        if (!m_state) throw std::logic_error("There is no task");
        m_state->ThrowUnlessSucceeded();
        if constexpr (std::is_move_constructible_v<T> && !std::is_copy_constructible_v<T>) {
            return std::move(*m_state->value);
        } else if constexpr (!std::is_void_v<T>) {
            return *m_state->value;
        }
    }

    /// Unwinds the task where it waits.
    void Cancel() const {
        if (m_state) m_state->Cancel();
    }

    auto operator co_await() const { return Wait(*this); }

private:
    class Wait : public AWait {
    public:
        explicit Wait(Task task) : AWait(Kind::Dependent), m_task(std::move(task)) {}
        T await_resume() const { return m_task.Result(); }

    private:
        bool IsOver(const Fiber&) override { return m_task.IsComplete(); }

        Task m_task;
    };

    std::shared_ptr<TaskState<T>> m_state;
};

/// A task that is completed by hand, on the main thread. The first outcome stands. Copies share the task.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(m_state); }
    void SetResult(typename TaskState<T>::Value value = {}) const { m_state->Succeed(std::move(value)); }
    void SetException(std::exception_ptr exception) const { m_state->Fail(std::move(exception)); }

private:
    std::shared_ptr<TaskState<T>> m_state = std::make_shared<TaskState<T>>();
};

/// Runs `work` on another thread, and completes on the main loop in a later frame.
Task<> RunOnWorkerThread(std::function<void()> work);

/// The same for work with a result.
template <class Work>
Task<std::invoke_result_t<Work>> RunOnWorker(Work work) {
    std::optional<std::invoke_result_t<Work>> result;
    // Cancelling this task must also wait for the thread, which writes into this frame.
    struct Worker {
        Task<> task;
        ~Worker() { task.Cancel(); }
    } worker{RunOnWorkerThread([&] { result.emplace(work()); })};
    co_await worker.task;
    co_return std::move(*result);
}
