#pragma once

#include "bake/geometry/Model.h"

#include <string>
#include <string_view>
#include <vector>

class DataNode;

namespace Bake {

/// The skeleton that every breed shares, standing and facing +Z. Recipes measure in head widths; `Scale` turns those
/// into world units when a model or a clip is written.
class CatRig {
public:
    struct Bone {
        std::string Name;
        int Parent = -1;
        Vec3 Position{0.0f};                    ///< In the model's space.
        Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< In the model's space.
    };

    explicit CatRig(const DataNode& cat);

    const std::vector<Bone>& Bones() const { return m_bones; }
    /// Throws when there is no such bone.
    int IndexOf(std::string_view name) const;
    /// The bone that a recipe names, with the suffix of `side` when it is one of a pair.
    int Resolve(const DataNode& name, float side) const;
    /// The bones from the first down to this one, joined by slashes.
    std::string PathOf(int bone) const;
    std::vector<ModelNode> Nodes() const;

    float Scale() const { return m_scale; }
    /// Where shapes marked `head: true` are measured from.
    Vec3 HeadOrigin() const { return m_headOrigin; }

private:
    int Find(std::string_view name) const;

    std::vector<Bone> m_bones;
    float m_scale;
    Vec3 m_headOrigin;
};

/// The cat's right is +X.
constexpr float CAT_SIDES[] = {-1.0f, 1.0f};

inline std::string Sided(const std::string& name, float side) {
    return name + (side < 0.0f ? "L" : "R");
}

inline Vec3 OnSide(Vec3 point, float side) {
    return {point.x * side, point.y, point.z};
}

}  // namespace Bake
