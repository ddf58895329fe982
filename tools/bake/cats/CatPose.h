#pragma once

#include "bake/cats/CatRig.h"
#include "bake/cats/PoseControls.h"

namespace Bake {

/// The skeleton at one moment, solved from pose controls: paws stay where they are put while the body moves above
/// them, the head is aimed in the model's space, and the tail is laid along a curve that never enters the floor.
class CatPose {
public:
    /// A bone relative to its parent, in world units.
    struct Local {
        Vec3 Position{0.0f};
        Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float Scale = 1.0f;
    };

    CatPose(const CatRig& rig, const PoseControls& controls);

    Local LocalOf(int bone) const;
    /// In head widths.
    Vec3 PositionOf(int bone) const { return m_joints[bone].Position; }
    /// Takes a point of the standing skin to this pose, in head widths.
    Mat4 Skinning(const Influence& influence) const;

private:
    struct Joint {
        Vec3 Position{0.0f};
        Quat Turn{1.0f, 0.0f, 0.0f, 0.0f};  ///< Away from standing, in the model's space.
        float Scale = 1.0f;
    };

    /// Attaches a bone to its posed parent, turned as the parent is.
    Joint& Attach(const std::string& name);
    void AttachTurned(const std::string& name, Vec3 degrees);
    void PoseTrunk(const PoseControls& controls);
    void PoseHead(const PoseControls& controls);
    void PoseLeg(const PoseControls& controls, const std::string& end, const std::array<std::string, 3>& bones,
                 float side);
    void PoseTail(const PoseControls& controls);
    void PoseShade(const PoseControls& controls);
    Vec3 RestPosition(const std::string& name) const;

    const CatRig* m_rig;
    std::vector<Joint> m_joints;
};

}  // namespace Bake
