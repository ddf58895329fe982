#pragma once

#include <optional>
#include <span>

#include "bake/props/Patch.h"

namespace Bake {

/// Finds what a ray meets among patches, which must outlive it.
class RayScene {
public:
    struct Hit {
        float Distance = 0;
        const Patch* Surface = nullptr;
        size_t First = 0;  ///< The triangle's first index.
        Vec3 Weights{0.0f};
        bool FromBehind = false;
    };

    explicit RayScene(const std::vector<const Patch*>& patches);

    std::optional<Hit> Cast(Vec3 origin, Vec3 direction, float limit) const;

private:
    struct Triangle {
        Bounds Box() const;
        /// Replaces `nearest` if the ray meets this first.
        void Test(Vec3 origin, Vec3 direction, Hit& nearest) const;

        Vec3 Corner, EdgeA, EdgeB;
        const Patch* Surface;
        size_t First;
    };

    /// A box of a tree that is stored depth first. Only leaves hold triangles.
    struct Node {
        Bounds Box;
        size_t AfterChildren = 0;
        std::span<const Triangle> Triangles;
    };

    void AddNode(std::span<Triangle> triangles);

    std::vector<Triangle> m_triangles;
    std::vector<Node> m_nodes;
};

}  // namespace Bake
