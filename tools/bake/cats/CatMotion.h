#pragma once

#include "bake/cats/PoseControls.h"

namespace Bake {

/// A pose with gestures played over it for some seconds, as `animations.yaml` describes them.
class CatMotion {
public:
    CatMotion(PoseControls pose, float seconds) : m_pose(std::move(pose)), m_seconds(seconds) {}

    /// Adds a clip's list of gestures, found by name in `gestures`.
    void Play(const DataNode& list, const DataNode& gestures, float strength = 1.0f);

    float Seconds() const { return m_seconds; }
    PoseControls At(float time) const;

private:
    struct Track {
        Vec3 At(float time) const;

        std::vector<PoseControls::Target> Targets;
        float Start = 0.0f;
        float Strength = 1.0f;
        Vec3 Hold{0.0f};
        Vec3 Wave{0.0f};
        float Period = 1.0f;
        float Phase = 0.0f;
        std::map<float, Vec3> Keys;
    };

    Track ReadTrack(const DataNode& entry) const;

    PoseControls m_pose;
    float m_seconds;
    std::vector<Track> m_tracks;
};

}  // namespace Bake
