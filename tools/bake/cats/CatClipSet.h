#pragma once

#include "bake/cats/CatMotion.h"
#include "bake/cats/CatRig.h"

namespace Bake {

/// Clips that go into one glTF file. The file holds the bones' movements; the lids and the pose correctives are fields
/// of a component, so they are written into the controller that plays the clip.
class CatClipSet {
public:
    /// `model` is the file's name under models/, without its extension.
    CatClipSet(const CatRig& rig, std::string model);

    /// Returns the clip as a controller's YAML names it. `recipe` gives its `loop`, `only` and `events`.
    std::string Add(const std::string& name, const CatMotion& motion, const DataNode& recipe);

    std::string Path() const { return "models/" + m_name + ".glb"; }
    std::string ToGlb() const { return m_model.ToGlb(); }

private:
    using Frames = std::vector<PoseControls>;

    void AddBones(const std::string& name, const Frames& frames, std::string_view only);

    const CatRig& m_rig;
    std::string m_name;
    Model m_model;
};

}  // namespace Bake
