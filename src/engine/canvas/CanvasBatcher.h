#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"

/// Turns one canvas's graphics into few draw calls. Each frame it lists what is to be drawn, and builds its one mesh
/// anew only if that list differs from the last.
class CanvasBatcher {
public:
    void Draw(const Canvas& canvas);
    /// Draws what was last drawn, ever fainter. It touches no graphic, so those may be gone.
    void DrawFaded(float alpha);

private:
    /// What must be equal for two things to be drawn in one call.
    struct State {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        RenderState render;
        std::optional<PixelRect> clip;

        bool operator==(const State&) const = default;
    };

    struct Item {
        Graphic* graphic;
        int id, submesh;
        uint32_t meshVersion, worldVersion;
        Colour tint;
        State state;

        bool operator==(const Item&) const = default;
    };

    struct Batch {
        const State* state;
        std::vector<std::pair<const Item*, Rect>> items;
        Rect bounds;
        IndexRange range;
    };

    /// What an object inherits from those above it.
    struct Scope {
        float alpha = 1;
        int stencilDepth = 0;
        std::optional<PixelRect> clip;
    };

    void Collect(const SceneObject& object, Scope scope, bool isTop);
    void Add(Graphic& graphic, const Scope& scope, const std::shared_ptr<Material>& material,
             const RenderState& render);
    void BuildBatches();
    void DrawBatches() const;
    Rect ScreenBounds(const Item& item) const;
    Vec4 NearestPixelCorner(const Mat4& world) const;
    void AppendToMesh(const Item& item);

    Mat4 m_viewProjection{1};
    PixelSize m_targetSize;
    std::vector<Item> m_items, m_builtItems;
    /// Where windows drawn later hide everything, when the batches were built.
    std::vector<Rect> m_covered;
    std::vector<Batch> m_batches;
    Mesh m_mesh;
    float m_fade = 1;
};
