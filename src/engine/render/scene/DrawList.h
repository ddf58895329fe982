#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/Maths.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Pixels.h"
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
    /// Where drawing there is limited to a part, only what may show in it.
    void Draw() const;

    /// Enough of what the list draws to tell, in a later frame, where its picture differs.
    struct Look {
        /// One drawn item, or one shadow caster with the room its shadow may take.
        struct Part {
            const void* source;
            int slot;
            int pass;
            const Mesh* mesh;
            std::uint64_t revision;
            Mat4 model;
            Material material;
            PropertyBlock overrides;
            std::uint64_t textures;
            Bounds reach;
            /// Of a renderer that poses its mesh anew, as a skinned one does.
            bool posed = false;

            /// Whether it looks the same; `reach` follows from the rest.
            bool LooksLike(const Part& other) const;
        };
        Mat4 viewProjection{1.0f};
        /// The shaders' globals, and what each set of lights publishes, shadows and all.
        PropertyBlock globals;
        std::vector<PropertyBlock> lights;
        std::vector<Part> parts;
        std::vector<Part> casters;
    };
    Look Looks() const;
    /// Where, in the pixels of a target of `size`, what `now` shows may differ from what `before` showed; none when
    /// that may be anywhere.
    static std::optional<std::vector<Rect>> Difference(const Look& before, const Look& now, PixelSize size);
    /// A renderer whose parts in `now` differ from those in `before` by their pose alone, and the pixels of a target of
    /// `size` that it covers in either.
    struct PoseChange {
        const void* source;
        Rect area;
    };
    /// Every such renderer, by its place in memory, leaving out any whose shadow changed.
    static std::vector<PoseChange> PoseChanges(const Look& before, const Look& now, PixelSize size);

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
    /// Where the item may draw, its outline's width and all.
    static Bounds ReachOf(const Item& item);
    size_t LightSetOf(const Renderer& renderer);
    bool IsShadowed(const Item& item) const;
    void UpdateShadows(Light& light);
    void DrawItem(const Item& item) const;
    void DrawOutline(const Item& item) const;

    const Camera& m_camera;
    Mat4 m_viewProjection;
    std::vector<Item> m_items;
    std::vector<LightSet> m_lightSets;
    std::map<std::pair<const Scene*, int>, size_t> m_lightSetByLayer;
    std::vector<Look::Part> m_casters;
};
