#include "game/debug/panels/DebugSagaMapUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/CoroutineManager.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/progression/nodes/SagaMapNodeViews.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugSagaMapUI)

using VOSK::Online::GetService;
using VOSK::Online::VOSKDebugPhotoNodeService;

void DebugSagaMapUI::Describe(Type<DebugSagaMapUI>& type) {
    type.Base<DebugPage>()
        .Required("sagaDropdown", &DebugSagaMapUI::m_sagaDropdown)
        .Required("nodePreview", &DebugSagaMapUI::m_nodePreview)
        .Optional("nodeTitle", &DebugSagaMapUI::m_nodeTitle)
        .Method("OnDropdownSelectionChanged", &DebugSagaMapUI::OnDropdownSelectionChanged)
        .Method("SetGiveRewardsToggle", &DebugSagaMapUI::SetGiveRewardsToggle)
        .Method("SkipSelectedNode", &DebugSagaMapUI::SkipSelectedNode)
        .Method("LockSelectedNode", &DebugSagaMapUI::LockSelectedNode)
        .Method("SkipAllNodes", &DebugSagaMapUI::SkipAllNodes)
        .Method("LockAllNodes", &DebugSagaMapUI::LockAllNodes);
}

void DebugSagaMapUI::OnCreate() {
    DebugPage::OnCreate();
    m_sagaDropdown->OnValueChanged.Subscribe(this, &DebugSagaMapUI::OnDropdownSelectionChanged);
}

void DebugSagaMapUI::OnEnable() {
    if (!m_sagaNodeBalancingData) {
        m_sagaNodeBalancingData = &BalancingManager::Get<SagaMapNodeBalancingData>();
        for (const auto& row : m_sagaNodeBalancingData->Data()) m_nodes.push_back(row->Id);
        m_sagaDropdown->SetOptions(m_nodes);
        m_sagaDropdown->SetValueWithoutNotify(0);
    }
    RefreshNodeInfo();
}

void DebugSagaMapUI::OnDropdownSelectionChanged(int) {
    RefreshNodeInfo();
}

void DebugSagaMapUI::RefreshNodeInfo() {
    const int index = m_sagaDropdown->Value();
    if (!m_sagaNodeBalancingData || index < 0 || index >= std::ssize(m_nodes)) return;
    const auto row = m_sagaNodeBalancingData->GetDataByName(m_nodes[index]);
    if (!row) return;
    m_nodePreview->Show(row);
    if (m_nodeTitle) m_nodeTitle->SetText(row->OrderID >= 0 ? Format("{0}  ·  {1}", row->Id, row->OrderID) : row->Id);
}

int DebugSagaMapUI::ChosenOrder() const {
    const int index = m_sagaDropdown->Value();
    if (!m_sagaNodeBalancingData || index < 0 || index >= std::ssize(m_nodes)) return -1;
    const auto row = m_sagaNodeBalancingData->GetDataByName(m_nodes[index]);
    return row ? row->OrderID : -1;
}

void DebugSagaMapUI::SkipSelectedNode() {
    // A chapter event's node has no place in the main saga's order.
    if (const int order = ChosenOrder(); order >= 0)
        CoroutineManager::Instance()->RegisterScheduledEnumerator(
            SkipRoutine(Handle(this), order + 1, m_shouldGiveRewards));
}

void DebugSagaMapUI::LockSelectedNode() {
    if (const int order = ChosenOrder(); order >= 0)
        CoroutineManager::Instance()->RegisterScheduledEnumerator(LockRoutine(Handle(this), order));
}

void DebugSagaMapUI::SkipAllNodes() {
    if (m_nodes.empty()) return;
    int last = -1;
    for (const auto& row : m_sagaNodeBalancingData->Data()) last = std::max(last, row->OrderID);
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SkipRoutine(Handle(this), last + 1, m_shouldGiveRewards));
}

void DebugSagaMapUI::LockAllNodes() {
    if (!m_nodes.empty()) CoroutineManager::Instance()->RegisterScheduledEnumerator(LockRoutine(Handle(this), 0));
}

Routine DebugSagaMapUI::LockRoutine(Handle<DebugSagaMapUI> page, int lockFrom) {
    {
        const EnableInputScope scope(false, "Debug lock saga nodes", true, 0.5f);
        co_await GetService<VOSKDebugPhotoNodeService>()->LockNodes(lockFrom);
    }
    if (page) page->RefreshNodeInfo();
}

Routine DebugSagaMapUI::SkipRoutine(Handle<DebugSagaMapUI> page, int skipTo, bool giveRewards) {
    {
        const EnableInputScope scope(false, "Debug skip saga nodes", true, 0.5f);
        co_await GetService<VOSKDebugPhotoNodeService>()->UnlockNodes(skipTo, giveRewards);
    }
    if (page) page->RefreshNodeInfo();
}
