/*
 * Steps a single clip in normalised time, writes its pose through the mixer and then sends the
 * events it passed. Play, the queue and automatic playing all go through Start, which looks the
 * name up and rewinds. When a clip that does not loop ends, Advance takes the next name from the
 * queue.
 */
#include "engine/animation/ClipPlayer.h"

#include <fmt/format.h>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Type.h"
#include "engine/base/Console.h"

VELMORA_TYPE(ClipPlayer)

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    type.Base<AAnimationPlayer>()
        .Optional("clips", &ClipPlayer::m_clips)
        .Optional("default", &ClipPlayer::m_default)
        .Optional("playAutomatically", &ClipPlayer::m_playAutomatically)
        .Method("Play", &ClipPlayer::Play)
        .Method("PlayDefault", &ClipPlayer::PlayDefault)
        .Method("Stop", &ClipPlayer::Stop);
}

std::shared_ptr<AnimationClip> ClipPlayer::Clip(std::string_view name) const {
    const auto found = m_clips.find(name);
    return found == m_clips.end() ? nullptr : found->second;
}

// An unknown name leaves the playing clip running, though the queue is emptied all the same.
bool ClipPlayer::Play(const std::string& name) {
    m_queue.clear();
    return (m_clip && m_name == name) || Start(name);
}

// While a clip plays, the name is not looked up until its turn comes.
void ClipPlayer::PlayQueued(const std::string& name) {
    if (m_clip) {
        m_queue.push_back(name);
    } else {
        Start(name);
    }
}

void ClipPlayer::Stop() {
    m_clip = nullptr;
    m_normalisedTime = 0;
    m_queue.clear();
}

float ClipPlayer::Time() const {
    return m_clip ? m_normalisedTime * m_clip->Length() : 0;
}

void ClipPlayer::SetTime(float seconds) {
    // Without a clip, or with one of no length, there is nothing to divide by and the time becomes
    // 0.
    SetNormalisedTime(m_clip && m_clip->Length() > 0 ? seconds / m_clip->Length() : 0);
}

void ClipPlayer::SetNormalisedTime(float time) {
    m_normalisedTime = time;
    RequestPose();
}

void ClipPlayer::OnLoaded() {
    // Automatic playing needs a default that can be found; a single clip serves without being
    // named.
    if ((m_playAutomatically || !m_default.empty()) && !DefaultClip()) {
        throw ContentError("'default' must name one of the clips");
    }
    for (const auto& [name, clip] : m_clips) Check(*clip, Object());
}

void ClipPlayer::Advance(float seconds) {
    if (!m_clip) return;
    // The member may be cleared or replaced below, while this step still needs the clip that it
    // began with.
    const auto clip = m_clip;
    const Handle<SceneObject> object = &Object();
    const float from = m_normalisedTime;
    // In a clip of half a second, 0.1 seconds adds 0.2. A clip without length ends on the first
    // step forward, as the comparison adds 1.
    const float to = m_normalisedTime += clip->Length() > 0 ? seconds / clip->Length() : seconds > 0;
    if (!clip->Loops() && to >= 1) {
        m_clip = nullptr;
        if (!m_queue.empty()) {
            // The name is a reference into the queue, so it is removed only after use. The new
            // clip starts at 0, without the time by which the old one overran.
            Start(m_queue.front());
            m_queue.pop_front();
        }
    }
    Mixer().Add(*object, clip, clip->TimeAt(to, clip->Loops()));
    Mixer().Apply();
    // Events come last, since what they call may play or stop clips here.
    for (const AnimationEvent* event : clip->EventsBetween(from, to, clip->Loops())) Send(*event, object);
}

void ClipPlayer::OnEnable() {
    AAnimationPlayer::OnEnable();
    // A clip that is already playing is not replaced by the default.
    if (m_playAutomatically && !m_clip) PlayDefault();
}

void ClipPlayer::OnDisable() {
    AAnimationPlayer::OnDisable();
    Stop();
}

std::string ClipPlayer::DefaultName() const {
    return m_default.empty() && m_clips.size() == 1 ? m_clips.begin()->first : m_default;
}

bool ClipPlayer::Start(const std::string& name) {
    const auto clip = Clip(name);
    if (!clip) {
        Console::Warning(fmt::format("{} has no clip '{}'", Object().Path(), name));
        return false;
    }
    m_clip = clip;
    m_name = name;
    SetNormalisedTime(0);
    return true;
}
