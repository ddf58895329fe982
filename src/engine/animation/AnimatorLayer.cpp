/*
 * Moves one layer's playing state forward and blends its clip into a mixer. Advance steps the
 * current state, and the next one while a cross-fade runs, and only then looks for a transition,
 * which Begin carries out. Enter, exit and clip event notices gather in the order they arise until
 * the owner takes them. States are held as pointers into the controller, so it must outlive the
 * layer and its state lists must not change.
 */
#include "engine/animation/AnimatorLayer.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"

namespace {

// A negative index selects the constant; any other must lie within the span.
float ValueOf(const AnimatorController::Number& number, std::span<const double> parameters) {
    return number.parameter < 0 ? number.constant : static_cast<float>(parameters[number.parameter]);
}

/// Rounded to a float first, as a saved state's time is, so that restoring one gives exactly the same pose.
float ClipTime(const AnimatorLayer::Playing& playing, std::span<const double> parameters) {
    const AnimatorLayer::State& state = *playing.state;
    // A fixed time replaces the offset as well as the running time. Otherwise a time of 0.25 with
    // an offset of 0.5 gives 0.75.
    if (state.time) return ValueOf(*state.time, parameters);
    return static_cast<float>(playing.time) + ValueOf(state.offset, parameters);
}

/// A looping state passes an exit time within its first run again in every run.
bool HasReached(float exitTime, bool loops, double before, double now) {
    if (now < exitTime) return false;
    // Subtracting the exit time puts each crossing on a whole number. For 0.75 in a loop, going
    // from 1.7 to 1.8 takes the floor from 0 to 1 and counts; going on to 1.9 does not. Outside
    // that first run, or without a loop, the exit time stays reached.
    return !loops || exitTime > 1 || exitTime <= 0 || std::floor(now - exitTime) > std::floor(before - exitTime);
}

}  // namespace

// The layer needs at least one state, and an index out of range throws. The first state gets an
// Enter notice like any later one.
AnimatorLayer::AnimatorLayer(const AnimatorController& controller, int index)
    : m_controller(&controller),
      m_layer(&controller.layers.at(index)),
      m_weight(m_layer->weight),
      m_current{&m_layer->states.front()},
      m_notices{{Notice::Kind::Enter, m_current.state}} {}

const AnimatorLayer::State* AnimatorLayer::FindState(int hash) const {
    const auto matches = [&](const State& state) { return state.fullPathHash == hash || state.nameHash == hash; };
    const auto found = std::ranges::find_if(m_layer->states, matches);
    return found == m_layer->states.end() ? nullptr : &*found;
}

float AnimatorLayer::Weight(std::span<const double> parameters) const {
    return Maths::Clamp01(ValueOf(m_weight, parameters));
}

// Moving within the state that plays alone gives no notices. During a cross-fade even the current
// state goes through Begin, which ends the fade first.
void AnimatorLayer::Play(const State& state, float time) {
    if (&state == m_current.state && !m_next) {
        m_current.time = time;
    } else {
        Begin(state, time, 0);
    }
}

void AnimatorLayer::Advance(float seconds, std::span<const double> parameters, std::vector<int>& usedTriggers) {
    double timeBefore = m_current.time;
    MoveOn(m_current, seconds, parameters);
    if (m_next) {
        const double nextTimeBefore = m_next->time;
        MoveOn(*m_next, seconds, parameters);
        // Time played backwards still carries the fade forward.
        m_fadeTime += std::abs(seconds);
        if (m_fadeTime >= m_fadeDuration) {
            FinishFade();
            // The state that was next is now current, so its exit times must be compared with its
            // own earlier time.
            timeBefore = nextTimeBefore;
        }
    }

    const Transition* transition = FindTransition(timeBefore, parameters);
    if (!transition) return;
    // The parameters are read-only here, so used triggers are only reported, for the caller to
    // reset.
    for (const auto& condition : transition->conditions) {
        const bool isTrigger = m_controller->parameters[condition.parameter].kind == AnimatorParameter::Kind::Trigger;
        if (isTrigger) usedTriggers.push_back(condition.parameter);
    }
    Begin(m_layer->states[transition->target], 0, transition->duration);
}

void AnimatorLayer::AddPose(PoseMixer& mixer, SceneObject& root, std::span<const double> parameters) const {
    const auto add = [&](const Playing& playing, float share) {
        const State& state = *playing.state;
        if (!state.clip) return;
        const float time = state.clip->TimeAt(ClipTime(playing, parameters), state.loops);
        mixer.Add(root, state.clip, time, Weight(parameters) * share, m_layer->blend);
    };
    // The two shares add up to 1. A quarter of the way through, smoothstep gives 0.15625 to the
    // next state and leaves 0.84375 to the current one.
    const float fade = m_next ? glm::smoothstep(0.0f, m_fadeDuration, m_fadeTime) : 0;
    add(m_current, 1 - fade);
    if (m_next) add(*m_next, fade);
    mixer.EndLayer();
}

void AnimatorLayer::MoveOn(Playing& playing, float seconds, std::span<const double> parameters) {
    const State& state = *playing.state;
    const float from = ClipTime(playing, parameters);
    // Time counts in lengths of the clip: half a second at speed 1 in a clip of two seconds adds
    // 0.25.
    playing.time += seconds * ValueOf(state.speed, parameters) / state.Length();
    // A layer without weight keeps time but sends no clip events.
    if (!state.clip || Weight(parameters) <= 0) return;
    for (const AnimationEvent* event : state.clip->EventsBetween(from, ClipTime(playing, parameters), state.loops)) {
        m_notices.push_back({Notice::Kind::Event, &state, event});
    }
}

// Transitions from any state come first, in authored order, and are the only ones that can
// interrupt a cross-fade. One with neither conditions nor an exit time is open at once.
const AnimatorLayer::Transition* AnimatorLayer::FindTransition(double timeBefore,
                                                               std::span<const double> parameters) const {
    const auto isOpen = [&](const Transition& transition) {
        const auto holds = [&](const auto& condition) { return condition.HoldsFor(parameters[condition.parameter]); };
        return std::ranges::all_of(transition.conditions, holds) &&
               (!transition.exitTime ||
                HasReached(*transition.exitTime, m_current.state->loops, timeBefore, m_current.time));
    };
    const auto isTriggered = [&](const auto& condition) {
        return m_controller->parameters[condition.parameter].kind == AnimatorParameter::Kind::Trigger;
    };

    for (const Transition& transition : m_layer->anyState) {
        // Only a trigger restarts the state that is playing: any other condition would do so in every frame.
        const bool restarts = &m_layer->states[transition.target] == m_next.value_or(m_current).state;
        if (isOpen(transition) && (!restarts || std::ranges::any_of(transition.conditions, isTriggered))) {
            return &transition;
        }
    }
    if (m_next) return nullptr;
    const auto found = std::ranges::find_if(m_current.state->transitions, isOpen);
    return found == m_current.state->transitions.end() ? nullptr : &*found;
}

void AnimatorLayer::Begin(const State& state, float time, float duration) {
    // There is room for two states only, so a running fade is completed before another starts.
    if (m_next) FinishFade();
    if (duration > 0) {
        m_next = Playing{&state, time};
        m_fadeTime = 0;
        m_fadeDuration = duration;
    } else {
        m_notices.push_back({Notice::Kind::Exit, m_current.state});
        m_current = {&state, time};
    }
    m_notices.push_back({Notice::Kind::Enter, &state});
}

// Needs a next state. The Exit notice is made while the old state is still current, so with a fade
// it follows the new state's Enter.
void AnimatorLayer::FinishFade() {
    m_notices.push_back({Notice::Kind::Exit, m_current.state});
    m_current = *std::exchange(m_next, std::nullopt);
}
