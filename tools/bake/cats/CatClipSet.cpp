/*
 * Samples a cat's motion into one list of control frames and makes two outputs from it: bone
 * channels, gathered clip by clip in a glTF model, and face tracks, returned as text for a
 * controller. Add drives both, through AddBones for the model and FieldTrack for the text, and
 * both thin their samples with Reduce. The model grows as bone clips are added, so ToGlb has to
 * wait for the last Add.
 */
#include "bake/cats/CatClipSet.h"

#include <fmt/format.h>

#include "bake/cats/CatPose.h"
#include "bake/geometry/Recipe.h"

namespace Bake {
namespace {

using Property = ModelChannel::Property;

constexpr float FRAMES_PER_SECOND = 30;

/// An animated field of the cat's CatBlendShapeController, and the control that it follows.
struct Field {
    const char* Name;
    const char* Control;
    int Component;
};

constexpr Field FIELDS[] = {{"leftUpperBlink", "lidsL", 0},          {"leftLowerBlink", "lidsL", 1},
                            {"rightUpperBlink", "lidsR", 0},         {"rightLowerBlink", "lidsR", 1},
                            {"sittingCorrective", "corrective", 0},  {"loafingCorrective", "corrective", 1},
                            {"lyingBackCorrective", "corrective", 2}};

bool IsStraight(const std::vector<Vec4>& values, std::size_t first, std::size_t last, float tolerance) {
    for (std::size_t i = first + 1; i < last; ++i) {
        const float along = static_cast<float>(i - first) / static_cast<float>(last - first);
        if (glm::distance(values[i], glm::mix(values[first], values[last], along)) > tolerance) return false;
    }
    return true;
}

/// Keeps only the frames that straight lines between their neighbours would miss.
ModelChannel Reduce(const std::vector<Vec4>& values, float tolerance) {
    ModelChannel channel{.Times = {0.0f}, .Values = {values.front()}};
    const auto moves = [&](const Vec4& value) { return glm::distance(value, values.front()) > tolerance; };
    // Values that stay near the first one shrink to a single key, which AddBones relies on to spot
    // a bone at rest.
    if (std::ranges::none_of(values, moves)) return channel;

    // A frame is dropped while one line from the last kept frame to the frame after it still fits
    // everything between. For 0, 10, 20, 20 with tolerance 6, frame 1 goes, but a line to frame 3
    // passes 6.7 below frame 2, so frame 2 stays. The last frame is kept too, so the end of the
    // movement holds.
    for (std::size_t kept = 0, frame = 1; frame < values.size(); ++frame) {
        if (frame + 1 < values.size() && IsStraight(values, kept, frame + 1, tolerance)) continue;
        channel.Times.push_back(static_cast<float>(frame) / FRAMES_PER_SECOND);
        channel.Values.push_back(values[frame]);
        kept = frame;
    }
    return channel;
}

std::string FieldTrack(const Field& field, const std::vector<PoseControls>& frames) {
    std::vector<Vec4> weights;
    for (const PoseControls& frame : frames) {
        weights.emplace_back(Maths::Clamp01(frame[field.Control][field.Component]) * 100, 0, 0, 0);
    }
    // The tolerance is in the same 0 to 100 units as the weights.
    const ModelChannel channel = Reduce(weights, 6.0f);
    std::vector<std::string> keys;
    for (std::size_t key = 0; key < channel.Times.size(); ++key) {
        keys.push_back(fmt::format("{:.2f}: {:.0f}", channel.Times[key], channel.Values[key].x));
    }
    return fmt::format("CatBlendShapeController.{}: {{{}}}", field.Name, fmt::join(keys, ", "));
}

}  // namespace

CatClipSet::CatClipSet(const CatRig& rig, std::string model)
    : m_rig(rig), m_name(std::move(model)), m_model{.Nodes = rig.Nodes()} {}

std::string CatClipSet::Add(const std::string& name, const CatMotion& motion, const DataNode& recipe) {
    Frames frames;
    // The end is included, so 8 seconds give frames 0 to 240. Even a length of zero leaves frame
    // 0, and Reduce needs that first value.
    for (int frame = 0; frame <= std::lround(motion.Seconds() * FRAMES_PER_SECOND); ++frame) {
        frames.push_back(motion.At(static_cast<float>(frame) / FRAMES_PER_SECOND));
    }

    const std::string only = recipe.Find("only") ? recipe["only"].AsString() : "";
    std::vector<std::string> entries{fmt::format("length: {}, loop: {}", motion.Seconds(), Or(recipe["loop"], true))};
    // A clip of the lids alone gets no bone clip in the model, and so no `from` either.
    if (only != "lids") {
        if (!only.empty()) m_rig.Resolve(recipe["only"], 1.0f);
        AddBones(name, frames, only);
        entries.push_back(fmt::format("from: '{}#{}'", m_name, name));
    }

    std::vector<std::string> tracks;
    for (const Field& field : FIELDS) {
        // Without `only`, the prefix is empty and all the tracks are written. "lids" picks lidsL
        // and lidsR but not the correctives.
        if (std::string_view(field.Control).starts_with(only)) tracks.push_back(FieldTrack(field, frames));
    }
    entries.push_back(fmt::format("tracks: {{{}}}", fmt::join(tracks, ", ")));

    std::vector<std::string> events;
    for (const DataNode& event : recipe["events"].Items())
        events.push_back(fmt::format("{}: '{}'", event.Key(), event.AsString()));
    entries.push_back(fmt::format("events: {{{}}}", fmt::join(events, ", ")));
    return fmt::format("{{{}}}", fmt::join(entries, ", "));
}

void CatClipSet::AddBones(const std::string& name, const Frames& frames, std::string_view only) {
    std::vector<CatPose> poses;
    for (const PoseControls& frame : frames) poses.emplace_back(m_rig, frame);

    ModelClip& clip = m_model.Clips.emplace_back(ModelClip{name});
    for (int bone = 0; bone < std::ssize(m_rig.Bones()); ++bone) {
        if (!only.empty() && m_rig.Bones()[bone].Name != only) continue;
        std::vector<Vec4> positions, rotations, scales;
        for (const CatPose& pose : poses) {
            const CatPose::Local local = pose.LocalOf(bone);
            const Vec4 rotation(local.Rotation.x, local.Rotation.y, local.Rotation.z, local.Rotation.w);
            // A quaternion and its negative are the same rotation, but a straight line between
            // them passes through zero. Keeping each sample on the side of the one before lets
            // Reduce compare them as plain vectors.
            const bool flipped = !rotations.empty() && glm::dot(rotation, rotations.back()) < 0;
            rotations.push_back(flipped ? -rotation : rotation);
            positions.emplace_back(local.Position, 0.0f);
            scales.emplace_back(Vec3(local.Scale), 0.0f);
        }

        // The animator puts back to rest what a clip leaves out. Rotations always stay, for look-at turns the bones.
        const auto add = [&](Property property, const std::vector<Vec4>& values, std::optional<Vec3> rest) {
            ModelChannel channel = Reduce(values, 0.0012f);
            channel.Node = bone;
            channel.Animates = property;
            // One key alone is not enough to leave a channel out: a bone held still away from its
            // rest must keep its key.
            const bool rests = rest && channel.Values.size() == 1 && glm::distance(Vec3(values[0]), *rest) < 1e-3f;
            if (!rests) clip.Channels.push_back(std::move(channel));
        };
        add(Property::Rotation, rotations, std::nullopt);
        add(Property::Position, positions, m_model.Nodes[bone].Position);
        add(Property::Scale, scales, Vec3(1.0f));
    }
}

}  // namespace Bake
