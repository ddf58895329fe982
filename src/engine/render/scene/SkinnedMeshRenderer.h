#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"

/// Draws a mesh bent by blend shapes and by the bones under its rig. Any mesh made for the rig can be swapped in, and
/// blend weights keep their numbers across the swap. The pose is worked out only when it is drawn, and its bounds
/// follow the bones, so one that was off screen is never out of date.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Describe(Type<SkinnedMeshRenderer>& type);

    SkinnedMeshRenderer() { SetCastsShadows(true); }

    /// The object under which the mesh's bones are found by name; without one, the parent.
    void SetRig(Handle<SceneObject> rig);

    int BlendShapeCount() const;
    /// -1 when the mesh has no such shape.
    int BlendShapeIndex(std::string_view name) const;
    /// From 0 to 100.
    float BlendShapeWeight(int index) const;
    /// Does nothing for a negative index.
    void SetBlendShapeWeight(int index, float weight);

    Bounds WorldBounds() const override;
    /// Where the mesh can be as its bones stand: the corners of each bone's reach, turned with the bone. Seen from a
    /// camera they hug the mesh far closer than the box of `WorldBounds`, which takes each bone's box square to the
    /// world's axes.
    std::vector<Vec3> OutlineCorners() const;
    const Mesh* MeshToDraw(const Camera& camera) override;
    Mat4 ModelMatrix() const override;
    bool IsSkinned() const override { return true; }

private:
    const MeshDeformation* Deformation() const;
    bool HasBones() const;
    /// In the mesh's order.
    const std::vector<Handle<SceneObject>>& Bones() const;
    bool UpdateBlendedVertices();
    bool UpdatePalette();

    Handle<SceneObject> m_rig;
    std::vector<float> m_weights;

    mutable std::shared_ptr<Mesh> m_meshOfBones;
    mutable std::vector<Handle<SceneObject>> m_bones;

    std::shared_ptr<Mesh> m_meshOfPose;
    std::vector<float> m_weightsOfPose;
    std::vector<Vertex> m_blended;
    std::vector<Mat4> m_palette;
    Mesh m_pose;
};
