/*
 * Spawns a clone of one prop's template under its own object and holds that template loaded until
 * Cleanup.
 */
#include "game/debug/PropTestSpawn.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/scene/SceneObject.h"

VELMORA_TYPE(PropTestSpawn)

void PropTestSpawn::Describe(Type<PropTestSpawn>& type) {
    type.Optional("assignedPropID", &PropTestSpawn::m_assignedPropID);
}

void PropTestSpawn::OnFirstFrame() {
    StartRoutine(Spawn());
}

void PropTestSpawn::OnDestroy() {
    Cleanup();
}

Routine PropTestSpawn::Spawn() {
    while (!Data::PropDatabase::Exists()) co_await NextFrame();
    co_await LoadCurrentProp();
}

void PropTestSpawn::Cleanup() {
    if (const auto held = std::exchange(m_lastResourceData, nullptr)) held->Template.Unload();
    if (const auto spawned = std::exchange(m_propObj, nullptr)) spawned->DestroyImmediate();
}

Routine PropTestSpawn::LoadCurrentProp() {
    // Comes before the checks, so an id of -1 still clears what was shown.
    Cleanup();
    if (m_assignedPropID == -1 || !Data::PropDatabase::Exists()) co_return;
    const auto prop = Data::PropDatabase::Instance()->GetPropByID(m_assignedPropID);
    if (!prop || !prop->Template.IsValid()) co_return;
    // Recorded before the wait: Cleanup can then release the template in mid-load, and the
    // comparison afterwards can tell that this load is out of date.
    m_lastResourceData = prop;
    co_await prop->Template.Load();
    // Destroyed or given another prop while it loaded.
    if (m_lastResourceData != prop) co_return;
    if (const Handle<SceneObject> original = prop->Template.Resource()) m_propObj = original->Clone(&Object());
}
