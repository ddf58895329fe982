#pragma once

#include <atomic>
#include <memory>

#include "engine/async/Routine.h"

namespace Ombrel::Core::Async {

template <class T = void>
class AsyncOperation;

/// Work that finishes later, shared between whoever does it and whoever waits. Nothing is called back: a routine
/// awaits the pointer, and gets the data if there is any.
///
///     AsyncOperationPtr<bool> Buy() { auto operation = AsyncOperation<bool>::Create(); ...; return operation; }
///     const bool bought = co_await Buy();
///
/// It may be completed from another thread.
template <>
class AsyncOperation<void> {
public:
    static std::shared_ptr<AsyncOperation> Create() { return std::make_shared<AsyncOperation>(); }
    virtual ~AsyncOperation() = default;

    bool IsComplete() const { return m_isComplete; }
    void Complete() { m_isComplete = true; }

private:
    std::atomic<bool> m_isComplete = false;
};

/// An operation with a result. Where it can fail, the result says so.
template <class T>
class AsyncOperation : public AsyncOperation<void> {
public:
    static std::shared_ptr<AsyncOperation> Create() { return std::make_shared<AsyncOperation>(); }

    static std::shared_ptr<AsyncOperation> Completed(T data) {
        auto operation = Create();
        operation->CompleteWithData(std::move(data));
        return operation;
    }

    /// A default value until it is complete.
    const T& Data() const { return m_data; }

    /// Completing again replaces the data.
    void CompleteWithData(T data) {
        m_data = std::move(data);
        Complete();
    }

private:
    T m_data{};
};

template <class T = void>
using AsyncOperationPtr = std::shared_ptr<AsyncOperation<T>>;

/// An operation whose work is a routine, which runs on the main loop from `SetEnumerator` on. Without a result it
/// completes when the routine ends; with one, the routine calls `CompleteWithData`.
template <class T = void>
class AsyncEnumerator : public AsyncOperation<T>, public std::enable_shared_from_this<AsyncEnumerator<T>> {
public:
    static std::shared_ptr<AsyncEnumerator> Create() { return std::make_shared<AsyncEnumerator>(); }

    void SetEnumerator(Routine enumerator) { Routines::Start(Run(std::move(enumerator))); }

private:
    Routine Run(Routine enumerator) {
        co_await enumerator;
        if constexpr (std::is_void_v<T>) this->Complete();
    }
};

}  // namespace Ombrel::Core::Async

// Nearly every feature waits for the server, so these need no qualifier anywhere.
using Ombrel::Core::Async::AsyncOperation;
using Ombrel::Core::Async::AsyncOperationPtr;
