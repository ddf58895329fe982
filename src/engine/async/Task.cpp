/*
 * Settles a task's outcome, where the first of success, failure or cancellation stands, and runs
 * work on a thread whose end a fiber polls for.
 */
#include "engine/async/Task.h"

#include <future>

#include "engine/base/Clock.h"
#include "engine/base/Console.h"

TaskOutcome::~TaskOutcome() {
    if (exception && !observed && !cancelled) Console::Exception("a task that nobody awaited", exception);
}

void TaskOutcome::Fail(std::exception_ptr failure) {
    if (complete) return;
    complete = true;
    exception = std::move(failure);
    try {
        // Rethrown only to learn its type: a task that ends because one it awaited was cancelled
        // counts as cancelled too.
        std::rethrow_exception(exception);
    } catch (const TaskCancelled&) {
        cancelled = true;
    } catch (...) {
    }
}

void TaskOutcome::Cancel() {
    if (complete) return;
    // Set before `Stop`, as unwinding destroys the promise, which calls `Cancel` again.
    complete = cancelled = true;
    exception = std::make_exception_ptr(TaskCancelled());
    if (const auto running = fiber.lock()) running->Stop();
}

void TaskOutcome::ThrowUnlessSucceeded() {
    if (!complete) throw std::logic_error("The task is not complete");
    observed = true;
    if (exception) std::rethrow_exception(exception);
}

Task<> RunOnWorkerThread(std::function<void()> work) {
    // The future's destructor waits for the thread, which `RunOnWorker` relies on when it is
    // cancelled.
    auto future = std::async(std::launch::async, std::move(work));
    co_await NextFrame();
    // Virtual time must not run on while real work is pending, or time-outs would depend on the machine.
    co_await WaitUntil(
        [&] { return Clock::IsVirtual() || future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    future.get();
}
