/*
 * Bends a mesh in two stages: blend shapes are added to a copy of its vertices, then the bones'
 * matrices skin that copy into a private pose mesh. Each stage remembers its last input, so an
 * unchanged pose is not skinned again. Bones are looked up by name when first needed, and again
 * after the mesh or the rig changes. With bones the result is in world space; without them it
 * stays in the object's space.
 */
#include "engine/render/scene/SkinnedMeshRenderer.h"

#include <fmt/format.h>

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/render/model/MeshDeformation.h"

VELMORA_TYPE(SkinnedMeshRenderer)

void SkinnedMeshRenderer::Describe(Type<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>()
        .Optional("rig", &SkinnedMeshRenderer::m_rig)
        .Optional("blendShapeWeights", &SkinnedMeshRenderer::m_weights);
}

void SkinnedMeshRenderer::SetRig(Handle<SceneObject> rig) {
    m_rig = std::move(rig);
    // Forgetting the mesh makes the next call of Bones search the new rig.
    m_meshOfBones = nullptr;
}

int SkinnedMeshRenderer::BlendShapeCount() const {
    return Deformation() ? static_cast<int>(Deformation()->blendShapes.size()) : 0;
}

int SkinnedMeshRenderer::BlendShapeIndex(std::string_view name) const {
    return Deformation() ? Deformation()->BlendShapeIndex(name) : -1;
}

float SkinnedMeshRenderer::BlendShapeWeight(int index) const {
    return index >= 0 && index < std::ssize(m_weights) ? m_weights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    if (index >= std::ssize(m_weights)) m_weights.resize(index + 1);
    m_weights[index] = weight;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!HasBones()) return MeshRenderer::WorldBounds();
    Bounds bounds;
    for (size_t index = 0; const auto& bone : Bones()) {
        // Bones() keeps the deformation's order, so one index pairs each found object with its
        // bone's data.
        bounds.Include(Deformation()->bones[index++].reach.Transformed(bone->WorldMatrix()));
    }
    return bounds;
}

std::vector<Vec3> SkinnedMeshRenderer::OutlineCorners() const {
    std::vector<Vec3> corners;
    const auto add = [&](const Bounds& box, const Mat4& matrix) {
        if (box.IsEmpty()) return;
        for (int corner = 0; corner < 8; ++corner) corners.emplace_back(matrix * Vec4(box.Corner(corner), 1));
    };
    if (!HasBones()) {
        // WorldBounds is already in world space, so the identity leaves the corners where they
        // are.
        add(WorldBounds(), Mat4(1));
        return corners;
    }
    for (size_t index = 0; const auto& bone : Bones()) add(Deformation()->bones[index++].reach, bone->WorldMatrix());
    return corners;
}

const Mesh* SkinnedMeshRenderer::MeshToDraw(const Camera&) {
    if (!Deformation()) return GetMesh().get();
    const bool reshaped = UpdateBlendedVertices();
    if (!HasBones()) {
        if (reshaped) m_pose.SetVertices(m_blended);
    } else if (const bool moved = UpdatePalette(); moved || reshaped) {
        // Reached when either input changed: new blend weights need skinning even if no bone has
        // moved.
        Deformation()->Skin(m_palette, m_blended, m_pose.EditVertices());
    }
    return &m_pose;
}

Mat4 SkinnedMeshRenderer::ModelMatrix() const {
    // The palette already holds the bones' world matrices, so applying the object's own would move
    // the vertices twice.
    return HasBones() ? Mat4(1) : Object().WorldMatrix();
}

const MeshDeformation* SkinnedMeshRenderer::Deformation() const {
    return GetMesh() ? GetMesh()->Deformation().get() : nullptr;
}

bool SkinnedMeshRenderer::HasBones() const {
    return Deformation() && !Deformation()->bones.empty();
}

// Call it only when HasBones is true, since the deformation is read without a check.
const std::vector<Handle<SceneObject>>& SkinnedMeshRenderer::Bones() const {
    if (std::exchange(m_meshOfBones, GetMesh()) == GetMesh()) return m_bones;
    SceneObject& rig = m_rig ? *m_rig : Object().Parent() ? *Object().Parent() : Object();
    m_bones.clear();
    for (const auto& bone : Deformation()->bones) {
        auto found = rig.FindAll(bone.name);
        std::erase(found, Handle(&Object()));  // A mesh and a bone may well both be called "Body".
        if (found.empty()) Console::Error(fmt::format("{} has no bone '{}'", rig.Path(), bone.name));
        // The rig stands in for a missing bone, so the entries after it keep their index.
        m_bones.push_back(found.empty() ? Handle(&rig) : found.front());
    }
    return m_bones;
}

bool SkinnedMeshRenderer::UpdateBlendedVertices() {
    const Mesh& mesh = *GetMesh();
    // A new mesh also brings new indices and submeshes; with the same mesh, equal weights mean
    // there is nothing to do.
    if (std::exchange(m_meshOfPose, GetMesh()) != GetMesh()) {
        m_pose.SetVertices(mesh.Vertices());
        m_pose.SetIndices(mesh.Indices());
        std::vector<IndexRange> submeshes;
        for (int index = 0; index < mesh.SubmeshCount(); ++index) submeshes.push_back(mesh.Submesh(index));
        m_pose.SetSubmeshes(std::move(submeshes));
    } else if (m_weights == m_weightsOfPose) {
        return false;
    }
    m_weightsOfPose = m_weights;
    // Blending starts from the mesh's own vertices each time, so weights do not pile up from one
    // pose to the next.
    m_blended = mesh.Vertices();
    Deformation()->AddBlendShapes(m_weights, m_blended);
    return true;
}

bool SkinnedMeshRenderer::UpdatePalette() {
    const auto& bones = Bones();
    m_palette.resize(bones.size(), Mat4(0));
    bool changed = false;
    for (size_t index = 0; index < bones.size(); ++index) {
        const Mat4 matrix = bones[index]->WorldMatrix() * Deformation()->bones[index].bindPose;
        // The compound form does not stop at the first change, so every matrix in the palette is
        // brought up to date.
        changed |= std::exchange(m_palette[index], matrix) != matrix;
    }
    return changed;
}
