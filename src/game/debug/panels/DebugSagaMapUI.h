#pragma once

#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Dropdown;
class SagaMapNodeBalancingData;
class SagaMapNodeDataComposite;

namespace Ombrel::UI {
class SmartText;
}

/// The saga-map page: any node of the map, previewed, and the map passed or locked up to it on the server.
class DebugSagaMapUI : public DebugPage {
public:
    static void Describe(Type<DebugSagaMapUI>& type);

    void OnDropdownSelectionChanged(int index);
    /// Whether skipping pays what each node passed for the first time would.
    void SetGiveRewardsToggle(bool value) { m_shouldGiveRewards = value; }
    /// Every node of the main saga up to the chosen one gets the top grade.
    void SkipSelectedNode();
    /// The chosen node and every one after it lose their grades.
    void LockSelectedNode();
    void SkipAllNodes();
    void LockAllNodes();

    const std::vector<std::string>& Nodes() const { return m_nodes; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void RefreshNodeInfo();
    /// The chosen node's place in the main saga, or -1.
    int ChosenOrder() const;
    // They run on the game, not the page, and show the node's new grade if the page is still there.
    static Routine LockRoutine(Handle<DebugSagaMapUI> page, int lockFrom);
    static Routine SkipRoutine(Handle<DebugSagaMapUI> page, int skipTo, bool giveRewards);

    Handle<Dropdown> m_sagaDropdown;
    Handle<SagaMapNodeDataComposite> m_nodePreview;
    /// The node's id and its place in the main saga, which a chapter event's node lacks.
    Handle<Ombrel::UI::SmartText> m_nodeTitle;
    std::vector<std::string> m_nodes;
    const SagaMapNodeBalancingData* m_sagaNodeBalancingData = nullptr;
    bool m_shouldGiveRewards = false;
};
