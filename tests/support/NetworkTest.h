#pragma once

#include "engine/async/Task.h"
#include "lib/core/async/AsyncOperation.h"
#include "support/EngineTest.h"

/// A fixture for code that talks over real sockets. The virtual clock stands still while a transfer is under way, so
/// that nothing depends on how fast the machine is. A transfer's time-out counts only the time that `PumpUntil` spends
/// while the test's server is at work on nothing: a server that holds its answer back is given up on at the machine's
/// pace, and one that a busy machine slows is waited for.
class NetworkTest : public EngineTest {
protected:
    NetworkTest();
    ~NetworkTest() override;

    /// Whether the test's own server is handling a request, which a time-out then does not count.
    virtual bool ServerIsWorking() const { return false; }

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

private:
    double m_silentSeconds = 0;
};
