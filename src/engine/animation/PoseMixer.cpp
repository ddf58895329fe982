/*
 * Collects weighted samples in one channel for each animated property, then writes the results to
 * the objects. Add binds a clip's tracks to channels and blends into them, EndLayer makes the
 * result the base for the next layer, and Apply writes and returns the channels to rest. Clips
 * that animate the same property share its channel, which is what lets them blend.
 */
#include "engine/animation/PoseMixer.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"

namespace {

// The quaternion takes w first, while the vector keeps it last.
Quat ToQuat(Vec4 numbers) {
    return {numbers.w, numbers.x, numbers.y, numbers.z};
}

// Scales the turn between two rotations by the weight and applies it after the given one. From 10
// to 50 degrees about one axis, a weight of 0.5 adds 20.
Vec4 AddTurn(Vec4 rotation, Vec4 from, Vec4 to, float weight) {
    const Quat turn = glm::slerp(Quat(1, 0, 0, 0), glm::conjugate(ToQuat(from)) * ToQuat(to), weight);
    const Quat sum = ToQuat(rotation) * turn;
    return {sum.x, sum.y, sum.z, sum.w};
}

}  // namespace

void PoseMixer::Add(SceneObject& root, const std::shared_ptr<AnimationClip>& clip, float time, float weight,
                    LayerBlend blend) {
    if (!clip || weight <= 0) return;
    for (size_t index = 0; const int channelIndex : Bind(root, clip)) {
        // The bindings run parallel to the tracks, so the index moves on even for a track without
        // a channel.
        const AnimationTrack& track = clip->Tracks()[index++];
        if (channelIndex < 0) continue;
        Channel& channel = m_channels[channelIndex];
        Blend(channel, channel.property.Sample(track, time), track.component, weight, blend);
    }
}

void PoseMixer::Blend(Channel& channel, Vec4 sample, int component, float weight, LayerBlend blend) {
    if (channel.property.IsRotation()) {
        channel.animated = glm::bvec4(true);
        if (blend == LayerBlend::Additive) {
            channel.value = AddTurn(channel.value, channel.rest, sample, weight);
        } else {
            // A quaternion and its negative are the same rotation; the nearer sign keeps the sum
            // from cancelling out.
            const Vec4 nearer = glm::dot(sample, channel.value) < 0 ? -sample : sample;
            channel.value = channel.value - channel.beneath * weight + nearer * weight;
        }
        return;
    }
    // Each clip trades its share of the origin for its sample. Over 10, samples of 20 at 0.75 and
    // 40 at 0.25 give 17.5 and then 25, with nothing of the 10 left.
    const Vec4 origin = blend == LayerBlend::Additive ? channel.rest : channel.beneath;
    for (int lane = 0; lane < 4; ++lane) {
        if (component >= 0 && lane != component) continue;
        // In this order a weight of 1 gives exactly the key's value.
        channel.value[lane] = channel.value[lane] - origin[lane] * weight + sample[component < 0 ? lane : 0] * weight;
        channel.animated[lane] = true;
    }
}

void PoseMixer::EndLayer() {
    for (Channel& channel : m_channels) {
        // Weighted sums of rotations lose unit length. An untouched one is skipped and so keeps
        // its exact value; a second call in a row changes nothing.
        if (channel.property.IsRotation() && channel.value != channel.beneath) {
            channel.value = glm::normalize(channel.value);
        }
        channel.beneath = channel.value;
    }
}

void PoseMixer::Apply(Released released) {
    EndLayer();
    // By index, since activating an object runs code that may play another clip here.
    for (size_t index = 0; index < m_channels.size(); ++index) {
        Channel& channel = m_channels[index];
        // A part that was animated only last time holds its rest value by now, so Restore writes
        // that once and then leaves it alone.
        const glm::bvec4 mask =
            released == Released::Restore ? channel.animated || channel.wasAnimated : channel.animated;
        const Vec4 value = channel.value;
        channel.wasAnimated = std::exchange(channel.animated, glm::bvec4(false));
        channel.beneath = channel.value = channel.rest;
        if (glm::any(mask)) channel.property.Write(value, mask);
    }
}

const std::vector<int>& PoseMixer::Bind(SceneObject& root, const std::shared_ptr<AnimationClip>& clip) {
    // The key owns the clip, so its address cannot pass to another clip while the binding exists.
    // Tracks that found no property are remembered too.
    const auto [binding, isNew] = m_bindings.try_emplace({root.InstanceId(), clip});
    if (!isNew) return binding->second;
    for (const AnimationTrack& track : clip->Tracks()) {
        const auto property = AnimatedProperty::Find(root, track);
        if (!property) {
            binding->second.push_back(-1);
            continue;
        }
        const auto index = std::ranges::find(m_channels, *property, &Channel::property) - m_channels.begin();
        if (index == std::ssize(m_channels)) m_channels.push_back({*property, property->Read()});
        binding->second.push_back(static_cast<int>(index));
    }
    return binding->second;
}
