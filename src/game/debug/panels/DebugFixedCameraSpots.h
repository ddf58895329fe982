#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/debug/DebugPage.h"

class Dropdown;
class FixedCameraEditorData;

namespace Balancing {
struct SagaMapNodeData;
}
namespace Ombrel::UI {
class SmartText;
}

/// The camera page: a photo spot chosen for each saga-map node, which the photo studio takes in place of the node's own
/// while the override is on.
class DebugFixedCameraSpots : public DebugPage {
public:
    static void Describe(Type<DebugFixedCameraSpots>& type);

    /// The spot that the last shown camera page chose for the node, while its override is on and the spot lies in the
    /// node's own room; none otherwise, and always outside a QA run, which has no such page.
    static std::optional<std::string> CameraForNode(const Balancing::SagaMapNodeData* node);

    bool OverrideEnabled() const { return m_overrideEnabled; }
    void OnOverrideToggle(bool value) { m_overrideEnabled = value; }
    /// The chosen camera for a node that has a row, while the override is on.
    std::optional<std::string> GetIDForNode(const Balancing::SagaMapNodeData* node) const;

protected:
    void OnEnable() override;

private:
    Handle<SceneObject> m_scrollElement, m_scrollContent;
    std::shared_ptr<FixedCameraEditorData> m_camData;
    bool m_overrideEnabled = false;
    /// By node id.
    std::map<std::string, Handle<Dropdown>> m_entryMap;
};
