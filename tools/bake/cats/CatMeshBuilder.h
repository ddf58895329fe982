#pragma once

#include "bake/cats/CatFace.h"
#include "bake/cats/CatPose.h"
#include "bake/geometry/Surface.h"

#include <array>

namespace Bake {

/// Turns one breed into its meshes, in world units. A body has the submeshes Body, FirstEye and SecondEye, and these
/// blend shapes, whose order the game's content relies on:
///   0 Sitting, 1 Kitten, 2 Loafing, 3 LyingBack (the pose correctives, around the kitten),
///   4-7 the adult's blinks (left lower, left upper, right lower, right upper), 8-11 the kitten's.
class CatMeshBuilder {
public:
    /// The poses that the three correctives are made for: sitting, loafing and lying on the back.
    using CorrectedPoses = std::array<CatPose, 3>;

    CatMeshBuilder(const CoatAtlas& atlas, const CatFigure& adult, const CatFigure& kitten, CorrectedPoses poses);

    /// `triangles` counts the skin, without the face's parts.
    ModelMesh Body(std::string name, int triangles, bool closeUp) const;
    /// Its second submesh is the patch of shade beneath the cat.
    ModelMesh Whiskers(std::string name) const;

private:
    class Assembly;

    Vec3 Magnify(Vec3 point) const;
    void AddSkin(Assembly& mesh, const Surface& skin, const CatFace& adult, const CatFace& kitten) const;
    void AddShade(Assembly& mesh) const;
    void AddFace(Assembly& mesh, const CatFace& adult, const CatFace& kitten, bool closeUp) const;
    std::size_t AddPatch(Assembly& mesh, int submesh, const std::string& bone, const FacePatch& adult,
                         const FacePatch& kitten) const;

    const CoatAtlas& m_atlas;
    const CatFigure& m_adult;
    const CatFigure& m_kitten;
    CorrectedPoses m_poses;
    Surface m_denseSkin;
};

}  // namespace Bake
