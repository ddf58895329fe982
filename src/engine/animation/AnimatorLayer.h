#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/animation/AnimatorController.h"

struct AnimationEvent;

/// One layer's state machine as it runs in one animator. It calls nothing itself: what happened is handed back as
/// notices, for the animator to deliver once it is safe for them to change anything.
class AnimatorLayer {
public:
    using State = AnimatorController::State;

    struct Playing {
        const State* state;
        /// Normalised, and still rising after the end of a clip that does not loop.
        double time = 0;
    };

    struct Notice {
        enum class Kind { Enter, Exit, Event };

        Kind kind;
        const State* state;
        const AnimationEvent* event = nullptr;
    };

    AnimatorLayer(const AnimatorController& controller, int index);

    const Playing& Current() const { return m_current; }
    /// Where a cross-fade is going; the current state stays current until it ends.
    const std::optional<Playing>& Next() const { return m_next; }
    /// By the hash of its name or of its full path.
    const State* FindState(int hash) const;

    float Weight(std::span<const double> parameters) const;
    void SetWeight(float weight) { m_weight = {weight}; }

    void Play(const State& state, float time);
    /// Takes at most one transition, and marks the triggers that it used.
    void Advance(float seconds, std::span<const double> parameters, std::vector<int>& usedTriggers);
    void AddPose(PoseMixer& mixer, SceneObject& root, std::span<const double> parameters) const;
    std::vector<Notice> TakeNotices() { return std::exchange(m_notices, {}); }

private:
    using Transition = AnimatorController::Transition;

    void MoveOn(Playing& playing, float seconds, std::span<const double> parameters);
    const Transition* FindTransition(double timeBefore, std::span<const double> parameters) const;
    void Begin(const State& state, float time, float duration);
    void FinishFade();

    const AnimatorController* m_controller;
    const AnimatorController::Layer* m_layer;
    AnimatorController::Number m_weight;
    Playing m_current;
    std::optional<Playing> m_next;
    float m_fadeTime = 0;
    float m_fadeDuration = 0;
    std::vector<Notice> m_notices;
};
