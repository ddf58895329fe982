/*
 * Plays gestures over a still pose. `Play` turns every entry of a gesture into a track for each
 * time it starts, and `At` adds the values of all tracks at one moment to a copy of the pose, so
 * overlapping gestures sum up.
 */
#include "bake/cats/CatMotion.h"

#include <fmt/format.h>

#include <numbers>

#include "bake/geometry/Recipe.h"

namespace Bake {

void CatMotion::Play(const DataNode& list, const DataNode& gestures, float strength) {
    for (const DataNode& play : list.Items()) {
        // A bare name stands for a gesture without options, so it starts at 0 with a strength of
        // 1.
        const DataNode options = play.IsMap() ? play : DataNode(DataNode::Kind::Map);
        options.AllowOnly({"gesture", "at", "strength"});
        const DataNode& name = play.IsMap() ? play.Require("gesture") : play;
        const DataNode* gesture = gestures.Find(name.AsString());
        if (!gesture) name.Fail(fmt::format("unknown gesture '{}'", name.AsString()));

        std::vector<float> starts;
        for (const DataNode& start : OneOrMany(options["at"])) starts.push_back(start.AsFloat());
        if (starts.empty()) starts.push_back(0.0f);

        for (const DataNode& entry : gesture->Items()) {
            Track track = ReadTrack(entry);
            track.Strength = strength * Or(options["strength"], 1.0f);
            for (const float start : starts) {
                // Only keys have an end to check: in a clip of 2 seconds, a start at 1.5 with a
                // last key at 0.6 is refused.
                if (!track.Keys.empty() && start + track.Keys.rbegin()->first > m_seconds + 1e-3f) {
                    play.Fail(fmt::format("'{}' runs past the end of the clip", name.AsString()));
                }
                track.Start = start;
                m_tracks.push_back(track);
            }
        }
    }
}

CatMotion::Track CatMotion::ReadTrack(const DataNode& entry) const {
    entry.AllowOnly({"control", "hold", "wave", "period", "phase", "keys"});
    Track track;
    track.Targets = PoseControls::Resolve(entry.Require("control").AsString(), entry);
    if (const DataNode* hold = entry.Find("hold")) track.Hold = PoseControls::ReadValue(*hold);
    if (const DataNode* wave = entry.Find("wave")) {
        track.Wave = PoseControls::ReadValue(*wave);
        // Rounds to a whole number of waves, at least one, so that the clip's end meets its
        // beginning. In 4 seconds, a period of 1.5 gives 2.67 waves, hence 3 of 1.333 seconds.
        track.Period = m_seconds / std::max(std::round(m_seconds / entry.Require("period").AsFloat()), 1.0f);
        track.Phase = Or(entry["phase"], 0.0f);
    }
    for (const DataNode& key : entry["keys"].Items()) {
        track.Keys[DataNode(key.Key()).At(key).AsFloat()] = PoseControls::ReadValue(key);
    }
    return track;
}

Vec3 CatMotion::Track::At(float time) const {
    time -= Start;
    Vec3 value = Hold + Wave * std::sin((time / Period + Phase) * 2.0f * std::numbers::pi_v<float>);
    // Before the first key and from the last one on, keys add nothing, so a gesture that should
    // not jump begins and ends with zero. Hold and wave last for the whole clip.
    const auto next = Keys.upper_bound(time);
    if (next != Keys.begin() && next != Keys.end()) {
        const auto previous = std::prev(next);
        value += glm::mix(previous->second, next->second, glm::smoothstep(previous->first, next->first, time));
    }
    return value * Strength;
}

PoseControls CatMotion::At(float time) const {
    PoseControls controls = m_pose;
    for (const Track& track : m_tracks) controls.Add(track.Targets, track.At(time));
    return controls;
}

}  // namespace Bake
