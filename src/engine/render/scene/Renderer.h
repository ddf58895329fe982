#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/render/Bounds.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

class Camera;
class LodGroup;
class Material;
class Mesh;

/// The base of everything that cameras draw. Each material slot draws the submesh of its number.
class Renderer : public Component {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    static void Describe(Type<Renderer>& type);

    /// Usually shared with other renderers.
    const MaterialList& Materials() const { return m_materials; }
    void SetMaterials(MaterialList materials) { m_materials = std::move(materials); }
    /// The slot's material, after replacing it with a copy if anyone else has it.
    Material& OwnMaterial(int slot = 0);

    /// Values that win over the slot's material, for this renderer alone.
    const PropertyBlock* Overrides(int slot) const;
    void SetOverrides(int slot, PropertyBlock overrides);
    void ClearOverrides(int slot) { SetOverrides(slot, {}); }

    /// Off unless skinned, because a room's own walls would keep the light out.
    bool CastsShadows() const { return m_castShadows; }
    void SetCastsShadows(bool casts) { m_castShadows = casts; }
    bool ReceivesShadows() const { return m_receiveShadows; }

    virtual Bounds WorldBounds() const = 0;
    /// Whether it is enabled and in the view of an enabled camera.
    bool IsVisible() const;
    /// Raised before a frame is drawn, and on being disabled.
    Event<bool> OnVisibilityChanged;

    // The rest is for the engine's drawing.

    /// None when there is nothing to draw.
    virtual const Mesh* MeshToDraw(const Camera& camera) = 0;
    virtual Mat4 ModelMatrix() const { return Object().WorldMatrix(); }
    virtual bool IsSkinned() const { return false; }
    const Handle<LodGroup>& Lod() const { return m_lod; }
    void SetLod(Handle<LodGroup> group) { m_lod = std::move(group); }
    static void RaiseVisibilityChanges();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NoteVisibility(bool visible);

    MaterialList m_materials;
    std::vector<PropertyBlock> m_overrides;
    bool m_castShadows = false;
    bool m_receiveShadows = true;
    bool m_wasVisible = false;
    Handle<LodGroup> m_lod;
};
