#pragma once

#include "engine/async/Fiber.h"

class WaitFrames : public AWait {
public:
    explicit WaitFrames(int frames) : m_frame(frames) {}

private:
    bool Begin(const Fiber& fiber) override;
    bool IsOver(const Fiber& fiber) override;

    int m_frame;
};

class NextFrame : public WaitFrames {
public:
    NextFrame() : WaitFrames(1) {}
};

/// Until the frame has been rendered.
class WaitEndOfFrame : public AWait {
public:
    WaitEndOfFrame() : AWait(Kind::EndOfFrame) {}

private:
    bool Begin(const Fiber&) override { return true; }
    bool IsOver(const Fiber&) override { return true; }
};

/// In scaled time, and for at least a frame.
class WaitSeconds : public AWait {
public:
    explicit WaitSeconds(float seconds) : m_end{0, seconds} {}

private:
    bool Begin(const Fiber& fiber) override;
    bool IsOver(const Fiber& fiber) override;

    FiberTime m_end;
};

/// In real time, and for at least a frame.
class WaitRealSeconds : public AWait {
public:
    explicit WaitRealSeconds(double seconds) : m_end(seconds) {}

private:
    bool Begin(const Fiber& fiber) override;
    bool IsOver(const Fiber& fiber) override;

    double m_end;
    int m_firstFrame = 0;
};

/// Does not wait at all if the condition holds already.
class WaitUntil : public AWait {
public:
    explicit WaitUntil(std::function<bool()> condition) : m_condition(std::move(condition)) {}

private:
    bool IsOver(const Fiber&) override { return m_condition(); }

    std::function<bool()> m_condition;
};

class WaitWhile : public WaitUntil {
public:
    explicit WaitWhile(std::function<bool()> condition)
        : WaitUntil([condition = std::move(condition)] { return !condition(); }) {}
};

/// Waits for anything that has `IsComplete()`, and gives its `Data()` if it has that. A null operation is complete.
template <class Operation>
class WaitForOperation : public AWait {
public:
    explicit WaitForOperation(std::shared_ptr<Operation> operation)
        : AWait(Kind::Dependent), m_operation(std::move(operation)) {}

    auto await_resume() const {
        AWait::await_resume();
        if constexpr (requires { m_operation->Data(); }) {
            return m_operation ? m_operation->Data() : std::remove_cvref_t<decltype(m_operation->Data())>{};
        }
    }

private:
    bool IsOver(const Fiber&) override { return !m_operation || m_operation->IsComplete(); }

    std::shared_ptr<Operation> m_operation;
};

template <class Operation>
    requires requires(Operation& operation) { operation.IsComplete(); }
WaitForOperation<Operation> operator co_await(std::shared_ptr<Operation> operation) {
    return WaitForOperation<Operation>(std::move(operation));
}
