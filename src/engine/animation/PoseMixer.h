#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/base/Enum.h"

class AnimationClip;

/// How a layer combines with those beneath it. An additive one adds how far its clip is from the rest pose.
enum class LayerBlend { Override, Additive };
VELMORA_ENUM(LayerBlend, Override, Additive)

/// Blends clips, layer upon layer, into the objects under one root. A property's rest value is the one it had when a
/// clip first named it; blending starts from there, so a pose depends only on the clips and their times.
class PoseMixer {
public:
    /// Adds a clip to the current layer. The weights within a layer should come to at most 1.
    void Add(SceneObject& root, const std::shared_ptr<AnimationClip>& clip, float time, float weight = 1,
             LayerBlend blend = LayerBlend::Override);
    void EndLayer();

    /// What to do with a property that was animated last time and is not now.
    enum class Released { Keep, Restore };
    /// Writes what was added, and starts afresh.
    void Apply(Released released = Released::Keep);

private:
    struct Channel {
        AnimatedProperty property;
        Vec4 rest;
        /// The result of the layers beneath, and that with the current layer so far.
        Vec4 beneath = rest;
        Vec4 value = rest;
        glm::bvec4 animated{false};
        glm::bvec4 wasAnimated{false};
    };

    /// For each track, its channel or -1.
    const std::vector<int>& Bind(SceneObject& root, const std::shared_ptr<AnimationClip>& clip);
    static void Blend(Channel& channel, Vec4 sample, int component, float weight, LayerBlend blend);

    std::vector<Channel> m_channels;
    std::map<std::pair<int, std::shared_ptr<AnimationClip>>, std::vector<int>> m_bindings;
};
