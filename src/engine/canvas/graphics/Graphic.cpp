/*
 * Builds the mesh and material of one drawn element and decides whether a touch lands on it.
 * Setters only mark things dirty; Rebuild later remakes the dirty parts and runs them through the
 * modifier components, with masks from further up having the last word on the material. While
 * enabled, a graphic is registered in its RectTransform's roles, where the event system looks for
 * it. The rectangle queries at the end report what was last built.
 */
#include "engine/canvas/graphics/Graphic.h"

#include <limits>

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Masks.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace {

// Members are made in the order they are declared, so plain must stay before stencil, which copies
// it. The constructor's body runs after both, so the keyword is set on the copy alone.
struct Materials {
    Materials() { stencil->SetKeyword("ALPHA_CLIP", true); }

    std::shared_ptr<Material> plain = std::make_shared<Material>(Shader::Find("Interface"), RenderState::Flat());
    std::shared_ptr<Material> stencil = std::make_shared<Material>(*plain);
};
Resettable<Materials> s_materials;

template <class Interface, class Visit>
void ForEachEnabled(const SceneObject& object, Visit visit) {
    // Goes by index and reads the size anew each time, so a visitor that adds a component does not
    // break the loop.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        auto* match = component.IsActiveAndEnabled() ? dynamic_cast<Interface*>(&component) : nullptr;
        if (match) visit(*match);
    }
}

}  // namespace

void Graphic::Describe(Type<Graphic>& type) {
    type.Needs<RectTransform>()
        .Optional("colour", &Graphic::m_colour)
        .Optional("material", &Graphic::m_material)
        .Optional("raycastTarget", &Graphic::m_raycastTarget)
        .Optional("raycastPadding", &Graphic::m_raycastPadding)
        .Optional("maskable", &Graphic::m_maskable);
}

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    return s_materials->plain;
}
const std::shared_ptr<Material>& Graphic::StencilMaterial() {
    return s_materials->stencil;
}

float Graphic::ScaleFactor() const {
    const Canvas* canvas = Canvas::RootOf(Object());
    return canvas ? canvas->ScaleFactor() : 1;
}

void Graphic::SetColour(Colour colour) {
    // AddQuad writes the colour into the vertices, so a change needs a new mesh but no new
    // material.
    if (std::exchange(m_colour, colour) != colour) SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    SetMaterialDirty();
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    const auto local = m_raycastTarget ? GetRectTransform().ScreenToLocal(screenPoint) : std::nullopt;
    // The rectangle is tested first, so a point outside it costs no walk up the parents.
    if (!local || !m_raycastPadding.Shrink(GetRectTransform().GetRect()).Contains(*local)) return false;
    const Vec3 scale = Object().WorldScale();
    // A zero scale in x or y leaves no area to touch.
    bool accepted = scale.x * scale.y != 0 && CanvasGroup::EffectOn(&Object()).blocksRaycasts;
    for (const SceneObject* object = &Object(); object && accepted; object = object->Parent()) {
        ForEachEnabled<IRaycastFilter>(*object, [&](auto& filter) { accepted &= filter.AcceptsRaycast(screenPoint); });
        // A canvas that sorts itself ends the walk, after its own filters were asked, so filters
        // above it have no say.
        if (const auto* canvas = object->Peek<Canvas>(); canvas && canvas->OverridesSorting()) break;
    }
    return accepted;
}

void Graphic::SetLayoutDirty() {
    Layout::MarkDirty(Object());
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
    SetLayoutDirty();
}

void Graphic::Rebuild() {
    try {
        // Each flag is cleared before its work, so a rebuild that throws is not tried again on
        // every call, and a change marked during the work is kept for the next one.
        if (std::exchange(m_materialDirty, false)) RebuildMaterial();
        if (std::exchange(m_verticesDirty, false)) {
            ++m_meshVersion;
            m_mesh.Clear();
            PopulateMesh(m_mesh);
            ForEachEnabled<IMeshModifier>(Object(), [&](auto& modifier) { modifier.ModifyMesh(m_mesh); });
        }
    } catch (...) {
        // Half a mesh may have been filled in by now, so nothing is kept of it.
        m_mesh.Clear();
        Console::Exception(Object().Path());
    }
}

void Graphic::RebuildMaterial() {
    m_renderedMaterial = GetMaterial();
    m_renderedMaterial = BaseMaterial();
    // Modifiers form a chain in component order, each getting the material that the one before
    // returned.
    ForEachEnabled<IMaterialModifier>(
        Object(), [&](auto& modifier) { m_renderedMaterial = modifier.ModifyMaterial(m_renderedMaterial); });

    IInheritedMaterialModifier* nearest = nullptr;
    for (const SceneObject* above = &Object(); above && m_maskable && !nearest; above = above->Parent()) {
        // The search starts at the graphic's own object and stops at the first object that has a
        // modifier. If that object has several, the last enabled one is used.
        ForEachEnabled<IInheritedMaterialModifier>(*above, [&](auto& modifier) { nearest = &modifier; });
    }
    if (nearest) m_renderedMaterial = nearest->ModifyInheritedMaterial(*this, m_renderedMaterial);
}

std::shared_ptr<Texture> Graphic::TextureOf(int) const {
    return Texture::White();
}

void Graphic::PopulateMesh(Mesh& mesh) {
    AddQuad(mesh, GetRectTransform().GetRect(), {0, 0, 1, 1});
}

// Gives a rectangle only when nothing tested here could let the background through. A material
// other than the default rules it out, even one that a modifier put in. Of the colours only the
// tint is tested, not m_colour.
std::optional<Rect> Graphic::DrawnOpaqueRect() const {
    if (!IsEnabled() || !Object().IsActiveInHierarchy() || m_tint.a < 1) return std::nullopt;
    if (m_renderedMaterial && m_renderedMaterial != DefaultMaterial()) return std::nullopt;
    if (CanvasGroup::EffectOn(&Object()).alpha < 1) return std::nullopt;
    return OpaqueRect();
}

std::optional<Rect> Graphic::MeshScreenRect() const {
    const auto& vertices = m_mesh.Vertices();
    if (vertices.empty()) return std::nullopt;
    // Starts inside out, so the first vertex sets both corners. It takes lowest, because min would
    // be the smallest positive float.
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const Vertex& vertex : vertices) {
        low = glm::min(low, Vec2(vertex.position));
        high = glm::max(high, Vec2(vertex.position));
    }
    const RectTransform& transform = GetRectTransform();
    const Rect local = transform.GetRect(), screen = transform.ScreenRect();
    // Guards the division below against an empty rectangle.
    if (local.width <= 0 || local.height <= 0) return std::nullopt;
    // A 100 by 50 rectangle shown at 200 by 100 has scale 2, so a vertex 10 units from its left
    // edge lands 20 pixels from the screen rectangle's left edge. Vertices outside the rectangle
    // are carried along the same way.
    const Vec2 scale = screen.Size() / local.Size();
    return Rect::FromMinMax(screen.Min() + (low - local.Min()) * scale, screen.Min() + (high - local.Min()) * scale);
}

void Graphic::AddQuad(Mesh& mesh, const Rect& rect, const Rect& uv) const {
    if (rect.IsEmpty()) return;
    // The same share places a corner in both rectangles. For a rect at (10, 20) sized (100, 50),
    // share (1, 0) is the point (110, 20) and the uv rectangle's right end at its minimum v.
    const auto corner = [&, colour = Colour32::From(m_colour)](Vec2 share) {
        return Vertex{.position = Vec3(rect.Min() + rect.Size() * share, 0),
                      .colour = colour,
                      .uv = uv.Min() + uv.Size() * share};
    };
    mesh.AddQuad(corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0}));
}

void Graphic::OnEnable() {
    // There is one slot for each RectTransform, so of several graphics the last one enabled
    // receives touches.
    GetRectTransform().roles.graphic = this;
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Cleared only if it is still this graphic, so disabling one does not unhook another that took
    // the slot.
    if (auto& roles = GetRectTransform().roles; roles.graphic == this) roles.graphic = nullptr;
    SetLayoutDirty();
}
