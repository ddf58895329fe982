/*
 * Drives the players through the frame: `UpdateAll` advances those enabled by the animation phase,
 * and `PoseLatecomers` gives a first pose to those that asked for one since. Both go through
 * `UpdateSafely`, so an exception in one player is logged and does not stop the others. `Send` and
 * `Check` share `FindReceiver`, so an event is checked against the same object that would receive
 * it.
 */
#include "engine/animation/AAnimationPlayer.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

namespace {

const FrameHook s_hooks[] = {{FramePhase::Animation, AAnimationPlayer::UpdateAll},
                             {FramePhase::Cameras, AAnimationPlayer::PoseLatecomers, -1}};

/// The nearest object, from `animated` up, with a component that has the method.
SceneObject* FindReceiver(SceneObject& animated, const std::string& method) {
    for (SceneObject* object = &animated; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (FindMethod(*component, method)) return object;
        }
    }
    return nullptr;
}

}  // namespace

void AAnimationPlayer::Describe(Type<AAnimationPlayer>& type) {
    type.Optional("speed", &AAnimationPlayer::m_speed).Optional("unscaledTime", &AAnimationPlayer::m_unscaledTime);
}

void AAnimationPlayer::Update(float seconds) {
    // Cleared before `Advance`, so that a pose requested during it still stands for
    // `PoseLatecomers`.
    m_needsPose = false;
    Advance(seconds * m_speed);
}

void AAnimationPlayer::UpdateAll() {
    // A snapshot, because an update may enable, disable or destroy players; those gone by their
    // turn are skipped.
    for (const auto& player : Roster<AAnimationPlayer>::Snapshot()) {
        if (player) player->UpdateSafely(player->m_unscaledTime ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
    }
}

void AAnimationPlayer::PoseLatecomers() {
    // Searched afresh each time, because a pose may activate or deactivate players. None is posed twice.
    std::vector<const AAnimationPlayer*> posed;
    // The flag alone would not end the search: a player that asks again while posing, or one that
    // is inactive and so never reaches `Update`, would be found forever.
    const auto isLate = [&](const AAnimationPlayer* player) {
        return player->m_needsPose && std::ranges::find(posed, player) == posed.end();
    };
    const auto& players = Roster<AAnimationPlayer>::All();
    for (auto late = std::ranges::find_if(players, isLate); late != players.end();
         late = std::ranges::find_if(players, isLate)) {
        posed.push_back(*late);
        (*late)->UpdateSafely(0);
    }
}

void AAnimationPlayer::UpdateSafely(float seconds) {
    try {
        if (IsActiveAndEnabled()) Update(seconds);
    } catch (...) {
        // A player destroyed during its own update may have no object left to name, so its type is
        // logged instead.
        Console::Exception(IsDestroyed() ? GetType().Name() : Object().Path());
    }
}

void AAnimationPlayer::Send(const AnimationEvent& event, const Handle<SceneObject>& animated) {
    // The animated object may be gone by the time its event is sent; the event is then dropped
    // without a message.
    if (!animated) return;
    try {
        if (SceneObject* receiver = FindReceiver(*animated, event.method)) {
            receiver->CallMethod(event.method, event.arguments);
        } else if (!event.optional) {
            Console::Error(fmt::format("Nothing on {} takes the animation event {}", animated->Path(), event.method));
        }
    } catch (...) {
        Console::Exception(fmt::format("the animation event {}", event.method));
    }
}

void AAnimationPlayer::Check(const AnimationClip& clip, SceneObject& animated) {
    if (!IsCheckingContent()) return;
    for (const AnimationTrack& track : clip.Tracks()) {
        if (track.optional || AnimatedProperty::Find(animated, track)) continue;
        throw ContentError(fmt::format("the clip '{}' animates '{}:{}', which {} does not have", clip.Name(),
                                       track.path, track.property, animated.Name()));
    }
    for (const AnimationEvent& event : clip.Events()) {
        const SceneObject* receiver = FindReceiver(animated, event.method);
        // An optional event may lack a receiver, but if one exists its arguments are still tried
        // below.
        if (!receiver && event.optional) continue;
        if (!receiver) {
            throw ContentError(fmt::format("the clip '{}' calls {}, which nothing on or above {} has", clip.Name(),
                                           event.method, animated.Name()));
        }
        for (const auto& component : receiver->Components()) {
            const BoundMethod method = FindMethod(*component, event.method);
            // Tries the arguments on every component of the receiver that has the method, with
            // null in place of the component itself.
            if (method) BoundMethod{method.info, nullptr}.Call(event.arguments, {&animated});
        }
    }
}

void AAnimationPlayer::OnEnable() {
    Roster<AAnimationPlayer>::Join(this);
    // A player enabled before the animation phase has this request cleared by its normal update,
    // so it is not posed twice. An override that leaves out this base call would neither join the
    // roster nor get its first pose.
    RequestPose();
}

void AAnimationPlayer::OnDisable() {
    Roster<AAnimationPlayer>::Leave(this);
}
