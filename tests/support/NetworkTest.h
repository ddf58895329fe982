#pragma once

#include "engine/async/Task.h"
#include "lib/core/async/AsyncOperation.h"
#include "support/EngineTest.h"

/// A fixture for code that talks over real sockets. The virtual clock stands still while a transfer is under way, so
/// that nothing depends on how fast the machine is.
class NetworkTest : public EngineTest {
protected:
    /// Runs frames until the condition holds; false if it has not after that many virtual seconds.
    bool PumpUntil(const std::function<bool()>& condition, double seconds = 10);
    /// Runs frames until nothing is being sent or received.
    void PumpUntilQuiet();

    /// Throws what the task does, or when it never completes.
    template <class T>
    T Await(const Task<T>& task) {
        PumpUntil([&] { return task.IsComplete(); });
        return task.Result();
    }

    template <class T>
    T Await(const AsyncOperationPtr<T>& operation) {
        if (!PumpUntil([&] { return operation->IsComplete(); }))
            throw std::runtime_error("The operation never completed");
        if constexpr (!std::is_void_v<T>) return operation->Data();
    }
};
