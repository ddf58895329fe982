/*
 * Moves tweens forward in two passes a frame and shows each at its elapsed time. A tween started
 * by `Run` stays in `s_running` until it ends, even if its caller drops it. `Advance` adds the
 * frame's time and calls `Seek`, which works out cycle and progress for `Show` to ease, apply and
 * pass on to the parts of a sequence. Parts leave `s_running` and take their time from the
 * sequence that holds them. Killing only sets a flag, and `Advance` drops the tween later.
 */
#include "engine/async/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

struct Tween::State {
    struct Part {
        float start;
        std::shared_ptr<State> state;
    };

    // The delay counts once, not per loop: a delay of 1 and three loops of 2 seconds give 1 + 2 *
    // 3 = 7.
    float Length() const {
        return loops == Forever ? std::numeric_limits<float>::infinity() : delay + duration * static_cast<float>(loops);
    }
    bool IsAlive() const { return !killed && (!owner || owner->object); }

    /// Shows the tween as it is `time` seconds after its start. In a sequence, time can also run backwards.
    void Seek(float time) {
        // Once begun, a time before the delay still passes, so that a sequence running backwards
        // can bring a part back to its start.
        if (!IsAlive() || (!begun && time < delay)) return;
        const bool atEnd = time >= Length();
        if (atEnd && finished) return;
        if (!std::exchange(begun, true) && begin) begin();

        // With delay 1, duration 2 and three loops, time 4 gives 1.5 cycles: cycle 1, progress
        // 0.5. At time 7 it shows cycle 2 at progress 1, not the start of a fourth cycle.
        const float cycles = duration > 0 ? std::max(time - delay, 0.0f) / duration : 1;
        const int cycle = atEnd ? loops - 1 : static_cast<int>(cycles);
        // A sequence must not skip the steps at the end of a cycle.
        if (cycle > shownCycle && !parts.empty()) Show(shownCycle, 1);
        Show(cycle, atEnd ? 1 : cycles - static_cast<float>(cycle));

        finished = atEnd;
        if (finished && onComplete && IsAlive()) onComplete();
    }

    void Show(int cycle, float progress) {
        const bool restarted = std::exchange(shownCycle, cycle) != cycle && loopType == LoopType::Restart;
        // Odd yoyo cycles mirror the progress before easing: 0.25 is evaluated at 0.75.
        const float t = ease.Evaluate(loopType == LoopType::Yoyo && cycle % 2 == 1 ? 1 - progress : progress);
        if (apply) apply(t);
        if (loopType == LoopType::Yoyo) RewindPartsAfter(t * duration);
        for (size_t i = 0; i < parts.size() && IsAlive(); ++i) {
            // A copy, because a callback run by the part may add to `parts` and move its elements.
            const Part part = parts[i];
            // Otherwise `Seek` would ignore the part's end in the new cycle.
            if (restarted) part.state->finished = false;
            // At the end each part gets its full length, so rounding cannot leave one unfinished.
            // Otherwise, halfway through 4 seconds, a part that starts at 1.5 is sought to 0.5; a
            // negative time means it has not started.
            const float time = t >= 1 ? part.state->Length() : t * duration - part.start;
            if (time >= 0) part.state->Seek(time);
        }
    }

    /// Running backwards, a sequence leaves its steps between two frames, and must still take them to their start.
    void RewindPartsAfter(float time) {
        // Last to first, so that where parts change the same value, the earliest one's start is
        // written last.
        for (size_t i = parts.size(); i-- > 0;) {
            const Part part = parts[i];
            if (part.start <= time || !part.state->begun || !part.state->IsAlive()) continue;
            part.state->RewindPartsAfter(0);
            part.state->Show(0, 0);
        }
    }

    // A tween that throws is killed, so it neither throws every frame nor holds up the others.
    // Parts are sought with plain `Seek`, so an exception in one ends the whole sequence.
    void SeekOrDie(float time) {
        try {
            Seek(time);
        } catch (...) {
            killed = true;
            Console::Exception("a tween");
        }
    }

    std::shared_ptr<Lifetime> owner;
    std::function<void(float)> apply;
    std::function<void()> begin, onComplete;
    std::vector<Part> parts;
    Curve ease = Ease::OutQuad;
    float duration = 0, delay = 0, elapsed = 0, lastAppended = 0;
    int loops = 1, shownCycle = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false, late = false, nested = false, begun = false, finished = false, completing = false,
         killed = false;
};

namespace {

Resettable<std::vector<std::shared_ptr<Tween::State>>> s_running;

void Advance(bool late) {
    auto& running = *s_running;
    // The count is taken first, so tweens started by a callback wait for a later pass. They may
    // also move the vector's storage, hence the index.
    for (size_t i = 0, count = running.size(); i < count; ++i) {
        Tween::State& tween = *running[i];
        if (tween.nested || tween.late != late) continue;
        tween.elapsed += tween.unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        tween.SeekOrDie(tween.elapsed);
    }
    std::erase_if(running, [](const auto& tween) { return tween->nested || tween->finished || !tween->IsAlive(); });
}

const FrameHook s_hook(FramePhase::Tweens, [] { Advance(false); });
// After animation, so that what the tween writes wins over what the animators wrote this frame.
const FrameHook s_lateHook(FramePhase::LateUpdate, [] { Advance(true); });

// The lambdas keep a bare reference. The object is also the owner, and `Seek` does nothing once
// the owner is gone.
Tween OfObject(SceneObject& object, Vec3 (SceneObject::*get)() const, void (SceneObject::*set)(Vec3), Vec3 end,
               float seconds) {
    return Tween::To(
        &object, [&object, get] { return (object.*get)(); }, [&object, set](Vec3 value) { (object.*set)(value); }, end,
        seconds);
}

}  // namespace

Tween Tween::Run(const Tracked* owner, float seconds, std::function<void(float)> apply, std::function<void()> begin) {
    auto state = std::make_shared<State>();
    if (owner) state->owner = owner->GetLifetime();
    state->duration = std::max(seconds, 0.0f);
    state->apply = std::move(apply);
    state->begin = std::move(begin);
    s_running->push_back(state);
    return Tween(std::move(state));
}

Tween Tween::Scale(SceneObject& object, Vec3 end, float seconds) {
    return OfObject(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, end, seconds);
}

Tween Tween::Move(SceneObject& object, Vec3 end, float seconds) {
    return OfObject(object, &SceneObject::Position, &SceneObject::SetPosition, end, seconds);
}

Tween Tween::LocalMove(SceneObject& object, Vec3 end, float seconds) {
    return OfObject(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, end, seconds);
}

Tween Tween::LocalRotate(SceneObject& object, Vec3 endDegrees, float seconds) {
    return OfObject(object, &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles, endDegrees, seconds);
}

Tween Tween::DelayedCall(const Tracked* owner, float seconds, std::function<void()> callback) {
    return Run(owner, seconds, {}).OnComplete(std::move(callback));
}

Tween Tween::Sequence(const Tracked* owner) {
    // Linear keeps the parts' clocks even, since the ease maps the sequence's progress to their
    // time.
    return Run(owner, 0, {}).SetEase(Ease::Linear);
}

// After a first part of 2 seconds, appending one of 3 puts it at 2 and makes the duration 5; a
// `Join` then also starts at 2.
Tween Tween::Append(Tween tween) const {
    if (m_state) m_state->lastAppended = m_state->duration;
    return Join(std::move(tween));
}

Tween Tween::Join(Tween tween) const {
    return m_state ? Insert(m_state->lastAppended, std::move(tween)) : *this;
}

Tween Tween::Insert(float time, Tween tween) const {
    if (!m_state || !tween.m_state) return *this;
    if (tween.m_state->loops == Forever) throw std::logic_error("An endless tween cannot be part of a sequence");
    tween.m_state->nested = true;
    // The part's length is read now, so its delay and loops must be set before it is added.
    m_state->duration = std::max(m_state->duration, time + tween.m_state->Length());
    m_state->parts.push_back({time, std::move(tween.m_state)});
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    return Append(Run(nullptr, seconds, {}));
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    return Append(DelayedCall(nullptr, 0, std::move(callback)));
}

Tween Tween::SetEase(Curve ease) const {
    if (m_state) m_state->ease = std::move(ease);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (m_state) m_state->delay = seconds;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (!m_state) return *this;
    m_state->loops = loops < 0 ? Forever : std::max(loops, 1);
    m_state->loopType = type;
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (m_state) m_state->unscaled = unscaled;
    return *this;
}

Tween Tween::SetUpdateLate(bool late) const {
    if (m_state) m_state->late = late;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (m_state) m_state->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return m_state && m_state->IsAlive() && !m_state->finished;
}

void Tween::Kill(bool complete) const {
    if (!IsActive()) return;
    const auto state = m_state;
    // Completing calls the tween's own functions, which may ask for the same again.
    if (std::exchange(state->completing, true)) return;
    // Comes before `killed` is set, as `Seek` ignores a dead tween.
    if (complete && state->loops != Forever) state->SeekOrDie(state->Length());
    state->killed = true;
}

void Tween::KillAll(const Tracked* owner, bool complete) {
    if (!owner) return;
    // Loops over a copy, as completion callbacks may start tweens and so change the list.
    for (const auto& state : std::vector(*s_running)) {
        if (state->owner == owner->GetLifetime()) Tween(state).Kill(complete);
    }
}

WaitWhile Tween::operator co_await() const {
    return WaitWhile([tween = *this] { return tween.IsActive(); });
}
