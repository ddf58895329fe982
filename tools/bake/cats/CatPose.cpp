/*
 * Works out where each joint lies and how far it is turned from rest, in the model's space, from a
 * set of named controls. Each bone is first attached to its parent as that stands at the moment,
 * then adjusted, so parents have to be finished before their children. The whole cat is then
 * turned and shifted, and the shade is laid beneath the result. `LocalOf` expresses a joint
 * relative to its parent, and `Skinning` blends joints into a matrix that moves the skin.
 */
#include "bake/cats/CatPose.h"

#include "bake/geometry/Recipe.h"

#include <fmt/format.h>

#include <algorithm>

namespace Bake {
namespace {

constexpr int TAIL_BONES = 8;
constexpr int TAIL_CONTROLS = 4;

/// `turn`, swung the shortest way until it takes `rest` to `direction`.
Quat Aimed(Quat turn, Vec3 rest, Vec3 direction) {
    // Neither vector may be zero, but their lengths do not matter. Taking the shortest way adds no
    // twist to what `turn` already has.
    return glm::normalize(Quat(glm::normalize(turn * rest), glm::normalize(direction)) * turn);
}

}  // namespace

CatPose::CatPose(const CatRig& rig, const PoseControls& controls) : m_rig(&rig), m_joints(rig.Bones().size()) {
    PoseTrunk(controls);
    PoseHead(controls);
    for (const float side : CAT_SIDES) {
        PoseLeg(controls, "front", {"UpperArm", "Forearm", "FrontPaw"}, side);
        PoseLeg(controls, "hind", {"Thigh", "Shin", "HindPaw"}, side);
    }
    PoseTail(controls);

    const Quat turn = Maths::FromEuler(controls["turn"]);
    for (Joint& joint : m_joints) {
        joint.Position = turn * joint.Position + controls["shift"];
        joint.Turn = turn * joint.Turn;
    }
    // Comes after the turn and shift, since the shade stays flat on the ground even when the cat
    // rolls over.
    PoseShade(controls);
}

Vec3 CatPose::RestPosition(const std::string& name) const {
    return m_rig->Bones()[m_rig->IndexOf(name)].Position;
}

CatPose::Joint& CatPose::Attach(const std::string& name) {
    const int index = m_rig->IndexOf(name);
    const CatRig::Bone& bone = m_rig->Bones()[index];
    // A bone without a parent throws here, which is why the hips are set directly. Position and
    // turn are inherited, but scale is not, so a breathing belly does not enlarge anything
    // attached to it.
    const Joint& parent = m_joints.at(bone.Parent);
    m_joints[index] = {parent.Position + parent.Turn * (bone.Position - m_rig->Bones()[bone.Parent].Position),
                       parent.Turn};
    return m_joints[index];
}

void CatPose::AttachTurned(const std::string& name, Vec3 degrees) {
    Attach(name).Turn *= Maths::FromEuler(degrees);
}

void CatPose::PoseTrunk(const PoseControls& controls) {
    m_joints[m_rig->IndexOf("Hips")] = {controls["hips"], Maths::FromEuler(controls["hipsTurn"])};
    AttachTurned("Spine", controls["spine"]);
    AttachTurned("Chest", controls["chest"]);
    Attach("Belly").Scale = 1.0f + controls["breath"].x;
}

void CatPose::PoseHead(const PoseControls& controls) {
    // The neck takes a share of wherever the head looks, so that the skin between them is not wrung.
    Joint& neck = Attach("Neck");
    const Quat head = Maths::FromEuler(controls["head"]);
    neck.Position += controls["neckSlide"];
    // The head's turn is given in the model's space, so the neck goes 0.55 of the way from the
    // trunk's turn to it before its own control is added.
    neck.Turn = Maths::FromEuler(controls["neck"]) * glm::slerp(neck.Turn, head, 0.55f);
    const Quat nuzzle = Maths::FromEuler(controls["nuzzle"]);
    Attach("Nuzzle").Turn *= nuzzle;
    // `Attach` supplies the position, but the inherited turn is replaced, so the head keeps its
    // gaze however the trunk moves. The nuzzle is lost with it and has to be applied again.
    Attach("Head").Turn = head * nuzzle;

    AttachTurned("Jaw", controls["jaw"]);
    Joint& tongue = Attach("Tongue");
    tongue.Position += tongue.Turn * Vec3(0.0f, -0.035f, 0.075f) * controls["tongue"].x;
    for (const float side : CAT_SIDES) {
        AttachTurned(Sided("Eye", side), controls["gaze"]);
        AttachTurned(Sided("Ear", side), controls[Sided("ear", side)]);
    }
}

void CatPose::PoseLeg(const PoseControls& controls, const std::string& end, const std::array<std::string, 3>& bones,
                      float side) {
    const auto control = [&](const char* name) { return controls[Sided(end + name, side)]; };
    const Vec3 upperRest = RestPosition(Sided(bones[1], side)) - RestPosition(Sided(bones[0], side));
    const Vec3 lowerRest = RestPosition(Sided(bones[2], side)) - RestPosition(Sided(bones[1], side));
    const float upperLength = glm::length(upperRest);
    const float lowerLength = glm::length(lowerRest);

    Joint& upper = Attach(Sided(bones[0], side));
    // Copied because the aiming below overwrites `upper.Turn`, while the bend must still follow
    // the trunk.
    const Quat trunk = upper.Turn;
    upper.Position += control("Slide");
    const float free = control("Free").x;
    // At 0 the paw is planted at a point of the model's space and stays there while the trunk
    // moves. At 1 the control is an offset from the top of the leg that turns with the trunk.
    const Vec3 toPaw = glm::mix(control("Paw") - upper.Position, trunk * control("Paw"), free);

    // The knee lies where the two bones' spheres meet, on the side that the bend control points to.
    const float reach = std::clamp(glm::length(toPaw), 0.05f, upperLength + lowerLength - 1e-3f);
    const Vec3 line = glm::normalize(toPaw);
    // The law of cosines gives how far along the line to the paw the knee lies. With both bones
    // 0.5 long and a reach of 0.8, that is 0.4, and the knee stands 0.3 off the line.
    const float along = (reach * reach + upperLength * upperLength - lowerLength * lowerLength) / (2.0f * reach);
    const Vec3 bend = trunk * control("Bend");
    // Only the part of the bend at right angles to the line counts; the tiny offset gives a
    // direction even if none is left.
    const Vec3 aside = glm::normalize(bend - line * glm::dot(bend, line) + Vec3(1e-5f));
    const Vec3 toKnee = line * along + aside * std::sqrt(std::max(upperLength * upperLength - along * along, 0.0f));

    upper.Turn = Aimed(upper.Turn, upperRest, toKnee);
    // Attached only now, because its position at the knee follows from the upper bone's new turn.
    Joint& lower = Attach(Sided(bones[1], side));
    lower.Turn = Aimed(lower.Turn, lowerRest, line * reach - toKnee);
    const Quat pawTurn = Maths::FromEuler(control("PawTurn"));
    // A planted paw keeps its own turn on the ground, and a free one turns with the bone above it.
    Attach(Sided(bones[2], side)).Turn = glm::slerp(pawTurn, lower.Turn * pawTurn, free);
}

void CatPose::PoseTail(const PoseControls& controls) {
    const Vec3 rest = RestPosition("Tail2") - RestPosition("Tail1");
    const float length = glm::length(rest);
    const float floor = controls["tailFloor"].x;
    for (int bone = 0; bone < TAIL_BONES; ++bone) {
        // Spreads the four controls over the eight bones. Bone 4 lies at 1.714 and mixes `tail2`
        // and `tail3` with 0.714 of the latter; the last lies at 3 and takes `tail4` alone.
        const float place = static_cast<float>(bone * (TAIL_CONTROLS - 1)) / (TAIL_BONES - 1);
        const int before = std::min(static_cast<int>(place), TAIL_CONTROLS - 2);
        const Vec3 angles = glm::mix(controls[fmt::format("tail{}", before + 1)],
                                     controls[fmt::format("tail{}", before + 2)], place - static_cast<float>(before));
        Vec3 direction = Maths::FromEuler(Vec3(angles.x, -angles.y, 0.0f)) * Vec3(0.0f, 0.0f, -1.0f);

        Joint& joint = Attach(fmt::format("Tail{}", bone + 1));
        // The least slope that keeps the bone's end on or above the floor. A joint 0.1 above it
        // with a bone of 0.2 gives -0.5, and the level part becomes 0.866 to keep the length 1.
        // The limit of 0.9 leaves some level direction even for a joint far below the floor. One
        // length serves all bones, so they should be equally long.
        const float lowest = std::min((floor - joint.Position.y) / length, 0.9f);
        if (direction.y < lowest) {
            const Vec2 level = glm::normalize(Vec2(direction.x, direction.z)) * std::sqrt(1.0f - lowest * lowest);
            direction = Vec3(level.x, lowest, level.y);
        }
        joint.Turn = Aimed(joint.Turn, rest, direction);
    }
}

void CatPose::PoseShade(const PoseControls& controls) {
    const auto beneath = [this](const char* bone) { return PositionOf(m_rig->IndexOf(bone)) * Vec3(1, 0, 1); };
    const Vec3 back = beneath("Hips");
    const Vec3 front = beneath("Neck");
    const Quat heading = Maths::LookRotation(front - back);
    // At an `airborne` of 1 the shade shrinks to nothing.
    const float size = 1.0f - controls["airborne"].x;
    m_joints[m_rig->IndexOf("ShadeBack")] = {back, heading, size};
    m_joints[m_rig->IndexOf("ShadeFront")] = {front, heading, size};
}

CatPose::Local CatPose::LocalOf(int bone) const {
    const auto& bones = m_rig->Bones();
    const Joint& joint = m_joints[bone];
    const int parent = bones[bone].Parent;
    const Vec3 origin = parent < 0 ? Vec3(0.0f) : m_joints[parent].Position;
    // Turns are measured from rest, so the bones' resting rotations come in only here, for the
    // parent as well as the bone. A root is measured from the model's origin.
    const Quat toParent =
        parent < 0 ? Quat(1, 0, 0, 0) : glm::conjugate(m_joints[parent].Turn * bones[parent].Rotation);
    return {toParent * (joint.Position - origin) * m_rig->Scale(), toParent * joint.Turn * bones[bone].Rotation,
            joint.Scale};
}

Mat4 CatPose::Skinning(const Influence& influence) const {
    Mat4 blend(0.0f);
    for (int slot = 0; slot < 4; ++slot) {
        const Joint& joint = m_joints[influence.Bones[slot]];
        const glm::mat3 turn = glm::mat3_cast(joint.Turn) * joint.Scale;
        Mat4 skinning(turn);
        // Makes the bone's resting position land on the joint, with the skin around it turned and
        // scaled about that point. Lengths stay in head widths, unlike those of `LocalOf`.
        skinning[3] = Vec4(joint.Position - turn * m_rig->Bones()[influence.Bones[slot]].Position, 1.0f);
        blend += skinning * influence.Weights[slot];
    }
    return blend;
}

}  // namespace Bake
