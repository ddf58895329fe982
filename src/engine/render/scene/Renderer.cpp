/*
 * Keeps a renderer's materials and overrides by slot, and tracks whether a camera sees it.
 * Enabling joins the roster that RaiseVisibilityChanges walks and disabling leaves it; both the
 * walk and the disabling end in NoteVisibility, which raises the event only when the state differs
 * from the last one noted.
 */
#include "engine/render/scene/Renderer.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/render/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(Renderer)

void Renderer::Describe(Type<Renderer>& type) {
    type.Optional("materials", &Renderer::m_materials)
        .Optional("castShadows", &Renderer::m_castShadows)
        .Optional("receiveShadows", &Renderer::m_receiveShadows);
}

Material& Renderer::OwnMaterial(int slot) {
    auto& material = m_materials.at(slot);
    if (!material) throw std::logic_error("The renderer has no material in this slot");
    // The slot itself counts as one owner, so a count of 2 means someone else holds the material
    // too; the copy goes into this slot alone.
    if (material.use_count() > 1) material = std::make_shared<Material>(*material);
    return *material;
}

const PropertyBlock* Renderer::Overrides(int slot) const {
    return slot < std::ssize(m_overrides) ? &m_overrides.at(slot) : nullptr;
}

void Renderer::SetOverrides(int slot, PropertyBlock overrides) {
    // Setting slot 2 on an empty list makes three blocks, the first two without values.
    if (slot >= std::ssize(m_overrides)) m_overrides.resize(slot + 1);
    m_overrides.at(slot) = std::move(overrides);
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Roster<Camera>::All(), [&](const Camera* camera) {
        return camera->CullingMask().Contains(Object().Layer()) && bounds.MayBeSeenThrough(camera->ViewProjection());
    });
}

void Renderer::RaiseVisibilityChanges() {
    // Handles are gathered first, because a subscriber may destroy or disable renderers and so
    // change the roster during the walk.
    std::vector<Handle<Renderer>> watched;
    for (Renderer* renderer : Roster<Renderer>::All()) {
        if (renderer->OnVisibilityChanged.HasSubscribers()) watched.emplace_back(renderer);
    }
    for (const auto& renderer : watched) {
        if (renderer) renderer->NoteVisibility(renderer->IsVisible());
    }
}

void Renderer::OnEnable() {
    Roster<Renderer>::Join(this);
}

void Renderer::OnDisable() {
    Roster<Renderer>::Leave(this);
    NoteVisibility(false);
}

void Renderer::NoteVisibility(bool visible) {
    if (std::exchange(m_wasVisible, visible) != visible) OnVisibilityChanged.Raise(visible);
}
