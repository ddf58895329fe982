/*
 * Loads a prop's model, clones it, centres and scales the clone and hangs it in a slot of the 3D
 * set. SpawnPropVisuals remembers the prop, clears the stand and starts Load, which waits for the
 * model and then hands it to Place with the slot from ChooseSlot. Disabling clears the stand but
 * keeps m_prop, so that enabling can start over with the same prop.
 */
#include "game/sanctuary/furniture/PropStand.h"

#include "engine/assets/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/sanctuary/cats/placement/CatSpawnPickerParent.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/views3d/UI3DPropContainer.h"

namespace {

/// The sanctuary's cats must not come and sit on a showpiece.
void RemoveSeats(const SceneObject& prop) {
    for (const auto& picker : prop.GetComponentsInChildren<CatSpawnPickerParent>(Inactive::Include))
        picker->DestroyImmediate();
    // Here the whole object goes, whereas a picker loses only its component.
    for (const auto& seat : prop.GetComponentsInChildren<CatSpawnPoint>(Inactive::Include))
        seat->Object().DestroyImmediate();
}

/// Only what is solid: the shadow that a prop carries lies to one side of it.
Bounds Measure(const SceneObject& prop) {
    Bounds bounds;
    for (const auto& renderer : prop.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        const Mesh& mesh = *renderer->GetMesh();
        for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
            // Judged per submesh, so a mesh with both solid and transparent parts still counts by
            // its solid ones.
            if (renderer->Materials().at(submesh)->IsTransparent()) continue;
            const auto [first, count] = mesh.Submesh(submesh);
            for (const uint32_t index : std::span(mesh.Indices()).subspan(first, count)) {
                bounds.Include(renderer->Object().TransformPoint(mesh.Vertices()[index].position));
            }
        }
    }
    return bounds;
}

}  // namespace

VELMORA_TYPE(PropStand)

void PropStand::Describe(Type<PropStand>& type) {
    type.Required("propVisualsParent", &PropStand::m_propVisualsParent)
        .Required("propVisualsParentNoSpin", &PropStand::m_propVisualsParentNoSpin)
        .Optional("diameter", &PropStand::m_diameter);
}

void PropStand::SpawnPropVisuals(std::shared_ptr<const Data::PropData> prop) {
    // The parameter is a copy, so OnEnable can pass m_prop itself. While the component is inactive
    // the prop is only remembered, and OnEnable loads it.
    m_prop = std::move(prop);
    Clear();
    if (m_prop && IsActiveAndEnabled()) StartRoutine(Load());
}

// A popup that was hidden beneath another shows its prop again.
void PropStand::OnEnable() {
    SpawnPropVisuals(m_prop);
}

void PropStand::Clear() {
    // Stopped first, so that a Load still waiting cannot place its model on a stand that has just
    // been cleared.
    StopAllRoutines();
    if (m_propVisuals) m_propVisuals->DestroyImmediate();
    std::exchange(m_loadedModel, {}).Unload();
}

Routine PropStand::Load() {
    // Held in the member so that Clear can unload it, even if the load has not finished.
    m_loadedModel = m_prop->Template;
    co_await m_loadedModel.Load();
    if (const auto model = m_loadedModel.Resource()) Place(*model, ChooseSlot());
}

SceneObject& PropStand::ChooseSlot() const {
    // Containers that do not use types are tried first, beneath both parents. One of those beneath
    // the second parent therefore wins over a match by type beneath the first.
    for (const bool byType : {false, true}) {
        for (const auto& parent : {m_propVisualsParent, m_propVisualsParentNoSpin}) {
            for (const auto& slot : parent->GetComponentsInChildren<UI3DPropContainer>(Inactive::Include)) {
                if (slot->UseTypes() == byType && slot->AllowsProp(*m_prop)) return slot->Object();
            }
        }
    }
    return *m_propVisualsParent;
}

void PropStand::Place(const SceneObject& model, SceneObject& slot) {
    // Kept inactive, and at the origin, until the copy has been stripped and measured.
    m_propVisuals = SceneObject::Create(model.Name());
    m_propVisuals->SetActive(false);
    const Handle<SceneObject> copy = model.Clone(m_propVisuals);
    RemoveSeats(*copy);
    const Bounds bounds = Measure(*copy);
    // Brings the middle of the solid parts to the holder's origin, so that scaling or turning the
    // holder keeps the prop centred.
    copy->SetLocalPosition(copy->LocalPosition() - bounds.Centre());

    m_propVisuals->SetParent(&slot);
    // The diagonal of the bounds is made to match the diameter: a prop of 3 by 4 by 12 has a
    // diagonal of 13 and is scaled by 9.5 / 13, about 0.73. The floor of 1 avoids dividing by zero
    // and limits the scale to m_diameter.
    m_propVisuals->SetLocalScale(Vec3(m_diameter / std::max(glm::length(bounds.Size()), 1.0f)));
    m_propVisuals->SetLayerRecursively(slot.Layer());
    m_propVisuals->SetActive(true);
}
