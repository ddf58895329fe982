/*
 * Lets a camera spot be chosen for each saga map node and offers that choice to the photo code.
 * Enabling the page installs CameraForNode as the override and builds one dropdown row per node.
 * When a node is looked up, the static callback finds the page through s_instance, and
 * GetIDForNode reads the node's dropdown from m_entryMap. An empty result means that no override
 * applies.
 */
#include "game/debug/panels/DebugFixedCameraSpots.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/presentation/FixedSpotData.h"
#include "game/photo/QAOverrides.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugFixedCameraSpots)

namespace {

// The callback is a static function without an object, so the page last enabled is kept here for
// it.
Resettable<Handle<DebugFixedCameraSpots>> s_instance;

}  // namespace

void DebugFixedCameraSpots::Describe(Type<DebugFixedCameraSpots>& type) {
    type.Base<DebugPage>()
        .Required("scrollElement", &DebugFixedCameraSpots::m_scrollElement)
        .Required("scrollContent", &DebugFixedCameraSpots::m_scrollContent)
        .Method("OnOverrideToggle", &DebugFixedCameraSpots::OnOverrideToggle);
}

std::optional<std::string> DebugFixedCameraSpots::CameraForNode(const Balancing::SagaMapNodeData* node) {
    const auto page = *s_instance;
    auto spot = page ? page->GetIDForNode(node) : std::nullopt;
    // Only a spot of the node's own room: the studio is not sent to another room from here.
    if (spot && node && RoomManager::GetRoomID(*spot) != RoomManager::GetRoomID(node->PhotoSpotID)) return std::nullopt;
    return spot;
}

std::optional<std::string> DebugFixedCameraSpots::GetIDForNode(const Balancing::SagaMapNodeData* node) const {
    // The override switch is tested on each lookup, so turning it off takes effect without
    // removing the callback.
    if (!m_overrideEnabled || !node) return std::nullopt;
    const auto found = m_entryMap.find(node->Id);
    if (found == m_entryMap.end() || !found->second) return std::nullopt;
    const Dropdown& dropdown = *found->second;
    const int index = dropdown.Value();
    // Guards the index below: with no options loaded, a value of 0 is already out of range and
    // gives no override.
    if (index < 0 || index >= std::ssize(dropdown.Options())) return std::nullopt;
    return dropdown.Options()[index];
}

void DebugFixedCameraSpots::OnEnable() {
    *s_instance = this;
    PhotoQAOverrides::SetCameraForNode(&DebugFixedCameraSpots::CameraForNode);
    m_camData = FixedCameraEditorData::Load();
    std::vector<std::string> options;
    // Without camera data the options stay empty. The rows are still built, but their lookups give
    // nothing.
    if (m_camData)
        for (const auto& camera : m_camData->CameraData()) options.push_back(camera->MyData.NodeCameraID);
    for (const auto& node : BalancingManager::Get<SagaMapNodeBalancingData>().Data()) {
        // Enabling the page again keeps the existing rows and the spots chosen in them, and adds
        // rows just for nodes not yet in the map.
        if (m_entryMap.contains(node->Id)) continue;
        const auto row = Instantiate(Handle<SceneObject>(m_scrollElement), m_scrollContent);
        // Switched on explicitly, because the template is itself inactive once this method has
        // run.
        row->SetActive(true);
        row->SetName("Node_" + node->Id);
        if (const auto text = row->GetComponentInChildren<Ombrel::UI::SmartText>(Inactive::Include))
            text->SetText("Node " + std::to_string(node->OrderID) + "  ·  " + node->Id);
        const auto dropdown = row->GetComponentInChildren<Dropdown>(Inactive::Include);
        if (!dropdown) continue;
        dropdown->SetOptions(options);
        // Each node starts on its own spot, so that the override changes nothing until a spot is chosen.
        const auto own = std::ranges::find(options, node->PhotoSpotID);
        // With the options A, B, C, a node on C starts at index 2; a spot that isn't listed falls
        // back to index 0. Set without notifying, as this is not a user's choice.
        dropdown->SetValueWithoutNotify(own == options.end() ? 0 : static_cast<int>(own - options.begin()));
        m_entryMap.emplace(node->Id, dropdown);
    }
    // Hidden after the loop, leaving only the copies visible in the list.
    m_scrollElement->SetActive(false);
}
