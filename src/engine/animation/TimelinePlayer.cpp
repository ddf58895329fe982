/*
 * Plays cues and signals along one clock that stops at the duration. Advance moves the clock, lays
 * each cue that has started over the earlier ones, writes the pose and then sends the events and
 * signals of that step. Both lists must be sorted by start time, which OnLoaded sees to.
 */
#include "engine/animation/TimelinePlayer.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Type.h"

VELMORA_TYPE(TimelinePlayer)

namespace {

float NormalisedTime(const TimelinePlayer::Cue& cue, float time) {
    // For a cue at 2.5 with a clip of two seconds, time 3.5 gives 0.5; before the cue the result
    // is negative. The minimum avoids a division by zero.
    return (time - cue.at) / std::max(cue.clip->Length(), 0.0001f);
}

}  // namespace

void TimelinePlayer::Cue::Describe(Type<Cue>& type) {
    type.Optional("at", &Cue::at).Required("clip", &Cue::clip).Optional("on", &Cue::on);
}

void TimelinePlayer::Signal::Describe(Type<Signal>& type) {
    type.Required("at", &Signal::at).Required("call", &Signal::call);
}

void TimelinePlayer::Describe(Type<TimelinePlayer>& type) {
    type.Base<AAnimationPlayer>()
        .Optional("clips", &TimelinePlayer::m_cues)
        .Optional("signals", &TimelinePlayer::m_signals)
        .Optional("duration", &TimelinePlayer::m_duration)
        .Optional("playAutomatically", &TimelinePlayer::m_playAutomatically)
        .Method("Play", &TimelinePlayer::Play)
        .Method("Stop", &TimelinePlayer::Stop);
}

void TimelinePlayer::Play() {
    // Playing after a stop begins again at 0 instead of resuming.
    if (!std::exchange(m_playing, true)) SetTime(0);
}

void TimelinePlayer::Stop() {
    // The flag is cleared first, so a listener may call Play, and a Stop from within raises
    // nothing more.
    if (std::exchange(m_playing, false)) OnStopped.Raise(this);
}

void TimelinePlayer::SetTime(float seconds) {
    m_time = std::clamp(seconds, 0.0f, Duration());
    RequestPose();
}

float TimelinePlayer::Duration() const {
    float end = 0;
    // A looping clip counts for one run.
    for (const Cue& cue : m_cues) end = std::max(end, cue.at + cue.clip->Length());
    for (const Signal& signal : m_signals) end = std::max(end, signal.at);
    return std::max(m_duration.value_or(end), 0.0f);
}

void TimelinePlayer::OnLoaded() {
    // Stable, so cues with equal times keep their authored order and the later one wins.
    std::ranges::stable_sort(m_cues, {}, &Cue::at);
    std::ranges::stable_sort(m_signals, {}, &Signal::at);
    for (const Cue& cue : m_cues) Check(*cue.clip, Subject(cue));
}

void TimelinePlayer::Advance(float seconds) {
    if (!m_playing) return;
    const float from = std::exchange(m_time, std::min(m_time + seconds, Duration()));
    // A step of zero seconds never ends the timeline.
    const bool ends = seconds > 0 && m_time >= Duration();
    for (const Cue& cue : m_cues) {
        if (cue.at > m_time) break;
        Mixer().Add(Subject(cue), cue.clip, cue.clip->TimeAt(NormalisedTime(cue, m_time), cue.clip->Loops()));
        // Each cue is a layer of its own at full weight, so it replaces what earlier cues set on
        // the same properties.
        Mixer().EndLayer();
    }
    Mixer().Apply();
    // The range leaves out its end, so the last step reaches just beyond it; otherwise a signal at
    // 4 in a timeline of 4 seconds would be missed.
    SendEvents(from, ends ? std::nextafter(m_time, m_time + 1) : m_time);
    // A last signal may have started it again.
    if (ends && !IsDestroyed() && m_time >= Duration()) Stop();
}

void TimelinePlayer::SendEvents(float from, float to) {
    for (const Cue& cue : m_cues) {
        // An event just sent may have destroyed this player.
        if (IsDestroyed() || cue.at >= to) break;
        const Handle<SceneObject> subject = &Subject(cue);
        // A cue that starts within the step would give a negative time, so its events count from
        // 0.
        const float start = std::max(NormalisedTime(cue, from), 0.0f);
        for (const auto* event : cue.clip->EventsBetween(start, NormalisedTime(cue, to), cue.clip->Loops())) {
            Send(*event, subject);
        }
    }
    for (const Signal& signal : m_signals) {
        // Including the start but not the end sends a signal on the border of two steps once.
        if (signal.at >= from && signal.at < to) signal.call.Invoke();
    }
}

void TimelinePlayer::OnEnable() {
    AAnimationPlayer::OnEnable();
    if (m_playAutomatically) Play();
}

void TimelinePlayer::OnDisable() {
    AAnimationPlayer::OnDisable();
    // Cleared directly and not through Stop, so OnStopped is not raised.
    m_playing = false;
}
