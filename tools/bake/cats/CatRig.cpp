/*
 * Reads the skeleton from a recipe and turns it into model nodes. Bones are kept in model space
 * and in recipe order, so a parent must be listed before its children and has the lower index.
 * Nodes keeps that order while it converts every bone to its parent's space and to world units.
 */
#include "bake/cats/CatRig.h"

#include "bake/geometry/Recipe.h"

#include <fmt/format.h>

#include <algorithm>

namespace Bake {

CatRig::CatRig(const DataNode& cat)
    : m_scale(cat.Require("scale").AsFloat()), m_headOrigin(cat.Require("headOrigin").AsVec3()) {
    for (const DataNode& entry : cat["bones"].Items()) {
        entry.AllowOnly({"parent", "at", "turn", "pair", "head"});
        const Vec3 position = entry.Require("at").AsVec3() + (Or(entry["head"], false) ? m_headOrigin : Vec3(0.0f));
        const Quat rotation = Maths::FromEuler(Or(entry["turn"], Vec3(0.0f)));
        if (!Or(entry["pair"], false)) {
            m_bones.push_back(
                {entry.Key(), entry.Find("parent") ? Resolve(entry["parent"], 1.0f) : -1, position, rotation});
            continue;
        }
        // The recipe gives the right-hand bone. An entry at (0.2, 1, 0) puts the L bone at (-0.2,
        // 1, 0) and the R bone at (0.2, 1, 0), both with the same, unmirrored rotation.
        for (const float side : CAT_SIDES) {
            m_bones.push_back(
                {Sided(entry.Key(), side), Resolve(entry["parent"], side), OnSide(position, side), rotation});
        }
    }
}

int CatRig::Find(std::string_view name) const {
    const auto bone = std::ranges::find(m_bones, name, &Bone::Name);
    return bone == m_bones.end() ? -1 : static_cast<int>(bone - m_bones.begin());
}

int CatRig::IndexOf(std::string_view name) const {
    const int bone = Find(name);
    if (bone < 0) {
        throw ContentError(fmt::format("the cat's rig needs a bone named '{}'", name));
    }
    return bone;
}

int CatRig::Resolve(const DataNode& name, float side) const {
    // Find gives -1 for a missing name, so the maximum picks whichever of the plain and the sided
    // name exists: -1 and 7 give 7.
    const int bone = std::max(Find(name.AsString()), Find(Sided(name.AsString(), side)));
    if (bone < 0) {
        name.Fail(fmt::format("unknown bone '{}'", name.AsString()));
    }
    return bone;
}

std::string CatRig::PathOf(int bone) const {
    const Bone& own = m_bones[bone];
    return own.Parent < 0 ? own.Name : PathOf(own.Parent) + "/" + own.Name;
}

std::vector<ModelNode> CatRig::Nodes() const {
    std::vector<ModelNode> nodes;
    for (const Bone& bone : m_bones) {
        const Bone parent = bone.Parent < 0 ? Bone{} : m_bones[bone.Parent];
        // The conjugate of a unit quaternion is its inverse. A root gets the default Bone,
        // unturned at the origin, so it keeps its place in the model.
        const Quat toParent = glm::conjugate(parent.Rotation);
        nodes.push_back({.Name = bone.Name,
                         .Parent = bone.Parent,
                         .Position = toParent * (bone.Position - parent.Position) * m_scale,
                         .Rotation = toParent * bone.Rotation});
    }
    return nodes;
}

}  // namespace Bake
