#pragma once

#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"

/// Turns one canvas's graphics into few draw calls. Each frame it lists what is to be drawn, and builds its one mesh
/// anew only if that list differs from the last.
class CanvasBatcher {
public:
    /// A change of stencil must keep its place among the draws, so it counts as covering everything.
    static constexpr Rect Everywhere{-1e6f, -1e6f, 2e6f, 2e6f};

    /// Lists what is to be drawn, and where in the target that differs from what was last drawn: `Everywhere`, an
    /// empty rectangle when nothing does. The next `Draw` draws what this listed.
    Rect Prepare(const Canvas& canvas);
    /// Whether a graphic listed by the last `Prepare` has changed its mesh since, as every text does when another
    /// canvas's text grows the glyph atlas.
    bool IsStale() const;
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
    /// Where the pictures and materials of what was drawn have changed in place since.
    Rect ChangedInPlace();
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
    /// The frame whose `Prepare` the next `Draw` uses.
    int m_preparedFrame = -1;
    /// For each item built: where it lies, and the version of its texture when it was last drawn.
    std::vector<Rect> m_builtBounds;
    std::vector<std::uint32_t> m_drawnVersions;
    /// Each material drawn, as it was then, with the versions of its textures.
    struct DrawnMaterial {
        const Material* material;
        Material copy;
        std::uint64_t textureVersions;
    };
    std::vector<DrawnMaterial> m_drawnMaterials;
};
