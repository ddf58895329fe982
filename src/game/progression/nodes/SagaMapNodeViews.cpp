/*
 * Turns a saga node's balancing row into small pieces of interface: grade, number, title, room and
 * gate progress. The row says what the node is, while the player's progress is a separate record
 * that the saga manager looks up by the row's Id and that may be missing. Most views get their row
 * through Show, which can be called again with another row or with none; some then hide, others
 * keep their last text. The gate marker instead finds its own row at creation and reads the
 * progress anew at each enable.
 */
#include "game/progression/nodes/SagaMapNodeViews.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(SagaMapNodeDataComposite)
VELMORA_TYPE(SagaMapNodeGradeComponent)
VELMORA_TYPE(SagaMapNodeNumberComponent)
VELMORA_TYPE(SagaMapNodeTitleComponent)
VELMORA_TYPE(SagaMapNodeRoomNameComponent)
VELMORA_TYPE(SagaMapNodeRoomEnabledComponent)
VELMORA_TYPE(BlockerNodeProgressComponent)
VELMORA_TYPE(SagaMapBlockerNodeUI)

namespace {

// Null while the context holds no saga manager; each caller here tests for that.
SagaMapManager* Saga() {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga ? saga.Get() : nullptr;
}

/// At least two digits after the sign: 7 is "07", -1 is "-01".
std::string TwoDigits(int value) {
    // The sign is written apart because the format's width would count it: -1 padded to two would
    // stay "-1".
    return fmt::format("{0}{1:02}", value < 0 ? "-" : "", std::abs(value));
}

}  // namespace

namespace SagaNodeRules {

int RoomOf(const Balancing::SagaMapNodeData& row) {
    return RoomManager::GetRoomID(row.PhotoSpotID);
}

int BestGrade(const Balancing::SagaMapNodeData& row) {
    // No manager, no record and a recorded grade of -1 all give the same answer.
    const auto record = Saga() ? Saga()->GetNode(row.Id) : nullptr;
    return record ? record->BestSubmittedPhotoGrade : -1;
}

}  // namespace SagaNodeRules

void SagaMapNodeGradeComponent::Describe(Type<SagaMapNodeGradeComponent>& type) {
    type.Optional("gradeText", &SagaMapNodeGradeComponent::m_gradeText)
        .Optional("stars", &SagaMapNodeGradeComponent::m_stars)
        .Optional("hideComponentIfNotSubmitted", &SagaMapNodeGradeComponent::m_hideComponentIfNotSubmitted);
}

std::string SagaMapNodeGradeComponent::GradeKey(int grade) {
    // Grades count down from 0, the best. Anything past 3 shares the last key, so 5 gives
    // "submit.grade_3".
    return grade < 0 ? "submit.grade_fail" : fmt::format("submit.grade_{0}", std::min(grade, 3));
}

int SagaMapNodeGradeComponent::StarsFor(int grade) {
    // Grade 0 gives 3 stars, 1 gives 2, and 2 or worse still gives 1, since a pass never drops to
    // none.
    return grade < 0 ? 0 : std::max(3 - grade, 1);
}

void SagaMapNodeGradeComponent::Show(const SagaNodePtr& row) {
    if (!row) {
        Object().SetActive(false);
        return;
    }
    const auto record = Saga() ? Saga()->GetNode(row->Id) : nullptr;
    // Only a missing record hides the view; a recorded fail still shows, with the fail text and no
    // stars.
    if (!record && m_hideComponentIfNotSubmitted) {
        Object().SetActive(false);
        return;
    }
    // A pooled marker shows one node after another, so a view hidden for one comes back for the next.
    Object().SetActive(true);
    const int grade = record ? record->BestSubmittedPhotoGrade : -1;
    // Tests the record and not the grade, which is -1 for an untried node too and would read as a
    // fail.
    if (m_gradeText) m_gradeText->SetKey(record ? GradeKey(grade) : "photo.grade_unsubmitted");
    const int stars = StarsFor(grade);
    for (size_t i = 0; i < m_stars.size(); ++i) {
        // Lit from the front: grade 1 lights places 0 and 1. An empty entry still takes up its
        // place.
        if (m_stars[i]) m_stars[i]->SetActive(static_cast<int>(i) < stars);
    }
}

void SagaMapNodeNumberComponent::Describe(Type<SagaMapNodeNumberComponent>& type) {
    type.Optional("localiseText", &SagaMapNodeNumberComponent::m_localiseText)
        .Optional("parent", &SagaMapNodeNumberComponent::m_parent);
}

void SagaMapNodeNumberComponent::Show(const SagaNodePtr& row) {
    if (!row) {
        if (m_parent) m_parent->SetActive(false);
        return;
    }
    if (m_parent) m_parent->SetActive(true);
    // An arc of -1 with node 4 is shown as chapter 1, node 4.
    if (m_localiseText) m_localiseText->UpdateParameters(row->ArcID < 0 ? 1 : row->ArcID, row->ArcNodeID);
}

void SagaMapNodeTitleComponent::Describe(Type<SagaMapNodeTitleComponent>& type) {
    type.Optional("localiseText", &SagaMapNodeTitleComponent::m_localiseText);
}

std::string SagaMapNodeTitleComponent::TitleKey(int orderID) {
    // Order 7 gives "map.node_title.07", and 12 gives "map.node_title.12".
    return "map.node_title." + TwoDigits(orderID);
}

void SagaMapNodeTitleComponent::Show(const SagaNodePtr& row) {
    if (m_localiseText && row) m_localiseText->SetKey(TitleKey(row->OrderID));
}

void SagaMapNodeRoomNameComponent::Describe(Type<SagaMapNodeRoomNameComponent>& type) {
    // Required, so Show uses it without a null test, unlike the optional texts above.
    type.Required("text", &SagaMapNodeRoomNameComponent::m_text);
}

std::string SagaMapNodeRoomNameComponent::RoomKey(int roomID) {
    return "room.title_" + TwoDigits(roomID);
}

void SagaMapNodeRoomNameComponent::Show(const SagaNodePtr& row) {
    if (row) m_text->SetKey(RoomKey(SagaNodeRules::RoomOf(*row)));
}

void SagaMapNodeRoomEnabledComponent::RoomObject::Describe(Type<RoomObject>& type) {
    type.Required("room", &RoomObject::Room).Required("obj", &RoomObject::Obj);
}

void SagaMapNodeRoomEnabledComponent::Describe(Type<SagaMapNodeRoomEnabledComponent>& type) {
    type.Required("roomObjects", &SagaMapNodeRoomEnabledComponent::m_roomObjects);
}

void SagaMapNodeRoomEnabledComponent::Show(const SagaNodePtr& row) {
    // Without a row the room is -1, which also matches entries whose Room was left at its default.
    const int room = row ? SagaNodeRules::RoomOf(*row) : -1;
    for (const auto& object : m_roomObjects) {
        if (object.Obj) object.Obj->SetActive(object.Room == room);
    }
}

void BlockerNodeProgressComponent::Describe(Type<BlockerNodeProgressComponent>& type) {
    type.Required("text", &BlockerNodeProgressComponent::m_text);
}

void BlockerNodeProgressComponent::Show(const SagaNodePtr& row) {
    if (!row || !Saga()) return;
    // Counted in the arc that the row names as its gate and capped for display: 5 topped of 3
    // needed reads "3/3".
    const int maxed = Saga()->GetMaxedNodesInArc(row->RequiredMaxedNodesArc);
    m_text->SetText(fmt::format("{0}/{1}", std::min(row->RequiredMaxedNodes, maxed), row->RequiredMaxedNodes));
}

void SagaMapBlockerNodeUI::Describe(Type<SagaMapBlockerNodeUI>& type) {
    type.Required("arcID", &SagaMapBlockerNodeUI::m_arcID)
        .Required("progressText", &SagaMapBlockerNodeUI::m_progressText);
}

void SagaMapBlockerNodeUI::OnCreate() {
    for (const auto& row : BalancingManager::Get<SagaMapNodeBalancingData>().Data()) {
        // The first gated row of the arc in table order wins. With none, the row stays null and
        // Refresh hides the marker.
        if (row->ArcID == m_arcID && row->RequiredMaxedNodes >= 1) {
            m_blockedNode = row;
            break;
        }
    }
}

void SagaMapBlockerNodeUI::Refresh() {
    if (!m_blockedNode || !Saga()) {
        Object().SetActive(false);
        return;
    }
    // The gate counts the full-star tasks of the arc it names, which is the chapter before, not the one it bars.
    // Not clamped: the marker shows all that the player has topped.
    m_progressText->SetText(fmt::format("{0} / {1}", Saga()->GetMaxedNodesInArc(m_blockedNode->RequiredMaxedNodesArc),
                                        m_blockedNode->RequiredMaxedNodes));
}
