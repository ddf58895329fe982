#pragma once

#include <map>
#include <vector>

#include "engine/base/Maths.h"
#include "engine/render/scene/LightSet.h"

class Camera;
class Material;
class Mesh;
class Renderer;

/// What one camera sees at one moment, culled, posed, sorted and with its shadows brought up to date. It lives only for
/// the length of a `Camera::Render`.
class DrawList {
public:
    /// May change the target of drawing.
    explicit DrawList(const Camera& camera);

    /// Into the current target: opaque things from the front, their outlines, then transparent things from the back.
    void Draw() const;

private:
    /// Outlines come last, or the see-through shadows that props carry would dim them.
    enum class Pass { Opaque, Transparent, Outline };

    struct Item {
        Pass pass;
        int order;
        /// Negated for transparent things.
        float distance;
        const Renderer* renderer;
        const Mesh* mesh;
        const Material* material;
        int slot;
        size_t lightSet;
    };

    void Add(Renderer& renderer);
    size_t LightSetOf(const Renderer& renderer);
    bool IsShadowed(const Item& item) const;
    void UpdateShadows(Light& light) const;
    void DrawItem(const Item& item) const;
    void DrawOutline(const Item& item) const;

    const Camera& m_camera;
    Mat4 m_viewProjection;
    std::vector<Item> m_items;
    std::vector<LightSet> m_lightSets;
    std::map<std::pair<const Scene*, int>, size_t> m_lightSetByLayer;
};
