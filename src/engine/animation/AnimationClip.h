#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Keyframes.h"
#include "engine/assets/DataNode.h"

/// One property of one object over time.
struct AnimationTrack {
    /// From the animated object: an exact path, or else the end of one. Empty for the object itself.
    std::string path;
    /// `position`, `rotation` (Euler angles), `scale`, `active`, `blendShape.NAME`, `Class.field` or `Class.enabled`;
    /// a model's clips have `quaternion` too.
    std::string property;
    Keyframes keys;
    /// The one component of a vector or colour that is animated; -1 for all.
    int component = -1;
    /// The bake accepts objects that lack the target.
    bool optional = false;
};

/// A call of a described method, on the animated object or the nearest ancestor that has it, as a clip passes a time.
struct AnimationEvent {
    float time = 0;
    std::string method;
    std::vector<DataNode> arguments;
    bool optional = false;
};

/// Tracks and events, from a model ("cats/Cat#Sit") or authored, under assets/animation or in place:
///
///     loop: false
///     length: 0.3                           # Otherwise the time of the last key or event.
///     from: cats/Cat#Sit                    # Adds to another clip.
///     tracks:
///       Panel:scale: {0: 0.8, 0.25 OutBack: 1}
///       CanvasGroup.alpha: {0: 0, 0.1: 1}
///       Arrow?:rotation.z: {0: 0, 0.3: 90}  # A '?' marks what an object may lack.
///     events: {0.25: OnLanded, 0.3: [PlaySound?(ui/pop), OnDone]}
class AnimationClip {
public:
    static constexpr std::string_view Folder = "animation";

    static std::shared_ptr<AnimationClip> LoadAsset(const std::string& name);
    static std::shared_ptr<AnimationClip> FromData(const DataNode& data);

    AnimationClip(std::string name, std::vector<AnimationTrack> tracks);

    /// Without its folders. A clip written in place has the name of its key.
    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }
    bool Loops() const { return m_loops; }
    const std::vector<AnimationTrack>& Tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    /// The time within the clip for a normalised time, which is 1 at the end of the first run.
    float TimeAt(float normalisedTime, bool loop) const;
    /// The events from one normalised time up to another, in order. However far apart the two are, none comes twice.
    std::vector<const AnimationEvent*> EventsBetween(float from, float to, bool loop) const;

private:
    std::string m_name;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
    float m_length = 0;
    bool m_loops = false;
};
