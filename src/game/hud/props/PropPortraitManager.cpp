/*
 * Converts three pairs of parallel lists, for prop placements, camera placements and picture
 * sizes, into maps on creation, and back again on request. The lists are what the type description
 * registers, while the getters hand out the maps. Either direction replaces its target completely.
 * Cleanup is separate and deals only with the camera and the prop on show.
 */
#include "game/hud/props/PropPortraitManager.h"

#include "engine/assets/Type.h"
#include "engine/render/scene/Camera.h"

VELMORA_TYPE(PropPortraitManager)
VELMORA_TYPE(PropPortraitManager::Dimensions)

namespace {

/// Key i goes with value i; of two equal keys the later one holds.
template <class Value>
void Fill(std::map<int, Value>& map, const std::vector<int>& keys, const std::vector<Value>& values) {
    map.clear();
    // The shorter list sets the limit, so a key without a value is dropped. Keys {3, 5, 3} with
    // values {a, b, c} give 3 to c and 5 to b.
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) map.insert_or_assign(keys[i], values[i]);
}

template <class Value>
void Store(const std::map<int, Value>& map, std::vector<int>& keys, std::vector<Value>& values) {
    keys.clear();
    values.clear();
    // The map is walked in ascending key order, so the lists come out sorted, equally long and
    // without duplicates: the keys {3, 5, 3} above return as {3, 5}, with {c, b}.
    for (const auto& [key, value] : map) {
        keys.push_back(key);
        values.push_back(value);
    }
}

}  // namespace

void PropPortraitManager::Dimensions::Describe(Type<Dimensions>& type) {
    type.Optional("width", &Dimensions::Width).Optional("height", &Dimensions::Height);
}

void PropPortraitManager::Describe(Type<PropPortraitManager>& type) {
    type.Optional("propDatabaseList", &PropPortraitManager::m_propDatabaseList)
        .Optional("container", &PropPortraitManager::m_container)
        .Optional("camera", &PropPortraitManager::m_camera)
        .Optional("propPlacementKeys", &PropPortraitManager::m_propPlacementKeys)
        .Optional("propPlacementValues", &PropPortraitManager::m_propPlacementValues)
        .Optional("cameraPlacementKeys", &PropPortraitManager::m_cameraPlacementKeys)
        .Optional("cameraPlacementValues", &PropPortraitManager::m_cameraPlacementValues)
        .Optional("dimensionKeys", &PropPortraitManager::m_dimensionKeys)
        .Optional("dimensionValues", &PropPortraitManager::m_dimensionValues)
        .Optional("selectedPropID", &PropPortraitManager::SelectedPropID)
        .Optional("portraitWidth", &PropPortraitManager::PortraitWidth)
        .Optional("portraitHeight", &PropPortraitManager::PortraitHeight);
}

void PropPortraitManager::OnCreate() {
    Fill(m_propPlacements, m_propPlacementKeys, m_propPlacementValues);
    Fill(m_cameraPlacements, m_cameraPlacementKeys, m_cameraPlacementValues);
    Fill(m_dimensions, m_dimensionKeys, m_dimensionValues);
}

void PropPortraitManager::StoreDictionaries() {
    Store(m_propPlacements, m_propPlacementKeys, m_propPlacementValues);
    Store(m_cameraPlacements, m_cameraPlacementKeys, m_cameraPlacementValues);
    Store(m_dimensions, m_dimensionKeys, m_dimensionValues);
}

void PropPortraitManager::Cleanup() {
    // The camera is released before the object is destroyed, so it is no longer beneath that
    // object if it was placed there.
    if (m_camera) m_camera->Object().SetParent(nullptr);
    m_shownProp = nullptr;
    if (m_shownPropObject) m_shownPropObject->DestroyImmediate();
    // Emptying the handle leaves a second call with nothing to destroy.
    m_shownPropObject = {};
}
