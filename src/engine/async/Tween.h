#pragma once

#include "engine/async/Curve.h"
#include "engine/async/Waits.h"
#include "engine/base/Handle.h"
#include "engine/base/Maths.h"

class SceneObject;

/// Changes a value over time. A tween starts by itself, reads its first value when its delay is over, and is killed
/// when its owner is destroyed. This class is a reference to it: copy it, drop it, or `co_await` it.
class Tween {
public:
    enum class LoopType { Restart, Yoyo };
    static constexpr int Forever = -1;

    /// No tween: it is not active, and every call on it does nothing.
    Tween() = default;

    /// Calls `apply` with the eased progress; `begin`, if given, runs once before that.
    static Tween Run(const Tracked* owner, float seconds, std::function<void(float)> apply,
                     std::function<void()> begin = {});

    /// From whatever `get` gives at the start to `end`, for numbers, vectors and colours.
    template <class T, class Get, class Set>
    static Tween To(const Tracked* owner, Get get, Set set, T end, float seconds) {
        const auto start = std::make_shared<T>();
        return Run(owner, seconds, [=](float t) { set(Mix(*start, end, t)); }, [=] { *start = get(); });
    }

    template <class T, class Set>
    static Tween Value(const Tracked* owner, T start, T end, float seconds, Set set) {
        return Run(owner, seconds, [=](float t) { set(Mix(start, end, t)); });
    }

    /// For anything with `Alpha()` and `SetAlpha()`.
    template <class T>
    static Tween Alpha(Handle<T> target, float end, float seconds) {
        return To(
            &*target, [=] { return target->Alpha(); }, [=](float alpha) { target->SetAlpha(alpha); }, end, seconds);
    }

    static Tween Scale(SceneObject& object, Vec3 end, float seconds);
    static Tween Move(SceneObject& object, Vec3 end, float seconds);
    static Tween LocalMove(SceneObject& object, Vec3 end, float seconds);
    static Tween LocalRotate(SceneObject& object, Vec3 endDegrees, float seconds);
    static Tween DelayedCall(const Tracked* owner, float seconds, std::function<void()> callback);

    /// An empty sequence. Tweens that are added to it run on its time instead of by themselves.
    static Tween Sequence(const Tracked* owner);
    Tween Append(Tween tween) const;
    /// Starts together with what was appended last.
    Tween Join(Tween tween) const;
    Tween Insert(float time, Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;

    /// An `Ease` or a curve over 0..1. The default is `OutQuad`, and `Linear` for a sequence.
    Tween SetEase(Curve ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    Tween SetUnscaled(bool unscaled = true) const;
    /// Runs in the late update, after the animators, instead of before the routines. Set it on a sequence, not on
    /// what it holds.
    Tween SetUpdateLate(bool late = true) const;
    Tween OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    /// With `complete`, jumps to the end and calls the completion callback first.
    void Kill(bool complete = false) const;
    static void KillAll(const Tracked* owner, bool complete = false);

    WaitWhile operator co_await() const;

    struct State;

private:
    explicit Tween(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    template <class T>
    static T Mix(T start, T end, float t) {
        return t == 1 ? end : static_cast<T>(start + (end - start) * t);
    }
    static Colour Mix(Colour start, Colour end, float t) { return Colour::FromVec(Mix(start.ToVec(), end.ToVec(), t)); }

    std::shared_ptr<State> m_state;
};
