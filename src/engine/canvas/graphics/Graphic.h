#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/render/Mesh.h"

class Graphic;
class Material;
class Texture;

/// Components beside a graphic that change its mesh, each in turn. Call the graphic's `SetVerticesDirty` on a change.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

/// The same for its material, with `SetMaterialDirty`. The result's properties may be changed later without that.
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> ModifyMaterial(std::shared_ptr<Material> material) = 0;
};

/// A component that changes the material of every maskable graphic on its object and below, after that graphic's own
/// modifiers. Only the nearest one is asked.
class IInheritedMaterialModifier {
public:
    virtual ~IInheritedMaterialModifier() = default;
    virtual std::shared_ptr<Material> ModifyInheritedMaterial(const Graphic& graphic,
                                                              std::shared_ptr<Material> material) = 0;
};

/// Something that a canvas draws in its object's rectangle; an object has at most one. Its mesh is in the object's own
/// space and is built only when it is dirty and about to be drawn. Shaders get it in world space, with each submesh's
/// texture as `_MainTex`. The canvas applies masks, unless the material sets a stencil state of its own.
class Graphic : public Component, public IRectListener {
public:
    static void Describe(Type<Graphic>& type);
    static const std::shared_ptr<Material>& DefaultMaterial();
    /// The default material, but leaving out nearly transparent pixels.
    static const std::shared_ptr<Material>& StencilMaterial();

    RectTransform& GetRectTransform() const { return RectTransform::Of(*this); }
    /// Pixels to a canvas unit; 1 outside a canvas.
    float ScaleFactor() const;

    Colour GetColour() const { return m_colour; }
    void SetColour(Colour colour);
    float Alpha() const { return m_colour.a; }
    void SetAlpha(float alpha) { SetColour(m_colour.WithAlpha(alpha)); }
    /// Multiplies the finished mesh, without rebuilding it.
    Colour Tint() const { return m_tint; }
    void SetTint(Colour tint) { m_tint = tint; }

    const std::shared_ptr<Material>& GetMaterial() const { return m_material ? m_material : DefaultMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material);
    /// Draws the mesh once more with this, after the object's children.
    const std::shared_ptr<Material>& PopMaterial() const { return m_popMaterial; }
    void SetPopMaterial(std::shared_ptr<Material> material) { m_popMaterial = std::move(material); }
    bool IsMaskable() const { return m_maskable; }

    /// Whether it catches touches; off unless authored.
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    /// Whether a touch there is on it, by its rectangle and every group and filter above it.
    bool Raycast(Vec2 screenPoint) const;

    void SetVerticesDirty() { m_verticesDirty = true; }
    /// Whether its mesh is to be built again before it is drawn, so that `GetMesh` is not what will be drawn.
    bool VerticesDirty() const { return m_verticesDirty; }
    void SetMaterialDirty() { m_materialDirty = true; }
    bool MaterialDirty() const { return m_materialDirty; }
    void SetLayoutDirty();
    void SetAllDirty();

    /// Builds what is dirty. The four after it give the result.
    void Rebuild();
    const Mesh& GetMesh() const { return m_mesh; }
    uint32_t MeshVersion() const { return m_meshVersion; }
    const std::shared_ptr<Material>& RenderedMaterial() const { return m_renderedMaterial; }
    /// Null leaves the submesh undrawn.
    virtual std::shared_ptr<Texture> TextureOf(int submesh) const;
    /// Whether its pivot is drawn on the nearest corner of a pixel.
    virtual bool SnapsToPixels() const { return false; }
    /// A rectangle of its own space that its mesh covers with opaque pixels, going by its colour and picture alone;
    /// none when it knows of none.
    virtual std::optional<Rect> OpaqueRect() const { return std::nullopt; }
    /// The same while it is drawn so: shown, with the default material, and neither tinted nor faded by a group.
    std::optional<Rect> DrawnOpaqueRect() const;
    /// What its mesh as last built covers on screen, in pixels, such as a text's glyphs within its box; none while it
    /// has no mesh.
    std::optional<Rect> MeshScreenRect() const;

    void OnRectChanged() override { SetVerticesDirty(); }
    void OnFieldsAnimated() override { SetVerticesDirty(); }

protected:
    /// Fills the empty mesh; by default with one quad over the rectangle.
    virtual void PopulateMesh(Mesh& mesh);
    /// Runs before the object's material modifiers.
    virtual std::shared_ptr<Material> BaseMaterial() { return GetMaterial(); }

    void AddQuad(Mesh& mesh, const Rect& rect, const Rect& uv) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { SetAllDirty(); }

private:
    void RebuildMaterial();

    Colour m_colour, m_tint;
    std::shared_ptr<Material> m_material, m_renderedMaterial, m_popMaterial;
    bool m_raycastTarget = false, m_maskable = true;
    /// Negative values reach beyond the rectangle.
    Padding m_raycastPadding;
    Mesh m_mesh;
    uint32_t m_meshVersion = 0;
    bool m_verticesDirty = true, m_materialDirty = true;
};
