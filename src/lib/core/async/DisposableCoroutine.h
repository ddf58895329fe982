#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::Core::Async {

/// Owns a running routine: destroying or replacing this stops it and unwinds its scopes.
class DisposableCoroutine {
public:
    DisposableCoroutine() = default;
    DisposableCoroutine(Component& host, Routine routine) : m_routine(host.StartRoutine(std::move(routine))) {}
    DisposableCoroutine(DisposableCoroutine&&) = default;
    DisposableCoroutine& operator=(DisposableCoroutine other) {
        std::swap(m_routine, other.m_routine);
        return *this;
    }
    ~DisposableCoroutine() { Dispose(); }

    /// Null once disposed. It can be awaited.
    const RoutineHandle& GetRoutine() const { return m_routine; }
    bool IsRunning() const { return m_routine && !m_routine->IsComplete(); }

    void Dispose() {
        if (const auto routine = std::exchange(m_routine, nullptr)) routine->Stop();
    }

private:
    RoutineHandle m_routine;
};

}  // namespace Ombrel::Core::Async
