/*
 * Lets the player pick a photo spot and opens the studio there. On entry each button works out
 * whether its spot can be used, the active requirement's tags are put on the chips, and the room
 * changes to its wide view. A click goes from the button to SelectSpot, which triggers the studio
 * with the spot and, where there is one, the requirement's saga node. The current camera in
 * NodeCameraManager is shared state that refreshing the buttons changes, so entry saves it and
 * puts it back.
 */
#include "game/photo/studio/PhotoSpotSelectScreen.h"

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/camera/NodeCamera.h"
#include "game/photo/tags/StyledTagObject.h"
#include "game/sanctuary/rooms/RoomManager.h"

VELMORA_TYPE(PhotoSpotButton)
VELMORA_TYPE(PhotoSpotSelectScreen)

void PhotoSpotButton::Describe(Type<PhotoSpotButton>& type) {
    type.Optional("spotID", &PhotoSpotButton::m_spotID)
        .Required("button", &PhotoSpotButton::m_button)
        .Optional("lockedLook", &PhotoSpotButton::m_lockedLook)
        .Method("OnClick", &PhotoSpotButton::OnClick);
}

void PhotoSpotButton::Refresh() {
    const auto& rooms = GameContext::Instance()->RoomManager;
    const int roomID = RoomManager::GetRoomID(m_spotID);
    // The tests stop at the first that fails: the room is unlocked, the spot is in the balancing
    // table, a camera is registered for it. The last one makes that camera current, so whoever
    // calls Refresh has to restore the previous one.
    m_available = rooms && rooms->IsRoomUnlocked(roomID) &&
                  BalancingManager::Get<PhotoSpotBalancingData>().GetPhotoSpot(m_spotID) &&
                  NodeCameraManager::GetCamera(m_spotID);
    m_button->SetInteractable(m_available);
    if (m_lockedLook) m_lockedLook->SetActive(!m_available);
}

void PhotoSpotButton::OnClick() {
    if (!m_screen) m_screen = GetComponentInParent<PhotoSpotSelectScreen>();
    // Uses the result of the last Refresh. Before the first one it is false, so a click does
    // nothing.
    if (m_available && m_screen) m_screen->SelectSpot(m_spotID);
}

void PhotoSpotSelectScreen::Describe(Type<PhotoSpotSelectScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("spotButtons", &PhotoSpotSelectScreen::m_spotButtons)
        .Optional("requirement", &PhotoSpotSelectScreen::m_requirement)
        .Optional("tagObjects", &PhotoSpotSelectScreen::m_tagObjects)
        .Method("PerformCustomBackBehaviour", &PhotoSpotSelectScreen::PerformCustomBackBehaviour);
}

void PhotoSpotSelectScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    Log::Info(LogID::PHOTO, "Choosing a photo spot");
    // Asking for a camera makes it current, so the one the player last used is asked for last.
    const std::string current = NodeCameraManager::CurrentID();
    // The ID saved above is a copy on purpose: CurrentID returns a reference to the very string
    // that these calls overwrite.
    for (const auto& button : m_spotButtons) button->Refresh();
    // With no earlier camera there is nothing to restore, and the last one found by the refresh
    // stays current.
    if (!current.empty()) NodeCameraManager::GetCamera(current);
    ShowRequirement();
    // The wide view of the room, behind the cards.
    if (const auto& rooms = GameContext::Instance()->RoomManager; rooms && rooms->CurrentRoom()) {
        rooms->SwapCamera(RoomManager::CameraType::PROP_SELECT);
    }
}

void PhotoSpotSelectScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    // Switches off the wide view that entry asked for, so that it does not stay active behind the
    // next view.
    if (const auto& rooms = GameContext::Instance()->RoomManager; rooms && rooms->PropSelectVCam()) {
        rooms->PropSelectVCam()->Object().SetActive(false);
    }
}

void PhotoSpotSelectScreen::ShowRequirement() {
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    const bool shown = requirement && !requirement->RequiredTags.empty();
    if (m_requirement) m_requirement->SetActive(shown);
    // Walks the chips, not the tags. With three chips and two tags, chips 0 and 1 are shown and
    // chip 2 is hidden; tags beyond the last chip are not displayed.
    for (size_t i = 0; i < m_tagObjects.size(); ++i) {
        const auto& chip = m_tagObjects[i];
        if (!chip) continue;
        if (shown && i < requirement->RequiredTags.size()) {
            chip->Object().SetActive(true);
            chip->ShowTag(TagObject::TagState::ScoringVisible, requirement->RequiredTags[i], true);
        } else {
            chip->Object().SetActive(false);
        }
    }
}

std::shared_ptr<const Balancing::SagaMapNodeData> PhotoSpotSelectScreen::RequirementsNode() {
    const auto requirement = PhotoRequirementManager::ActiveRequirement();
    // The submission ID is looked up as a saga node's name only for this source; for other sources
    // the photo belongs to no node.
    if (!requirement || requirement->Source != PhotoRequirement::RequirementSource::PhotoNode) return nullptr;
    return BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(requirement->SubmissionID);
}

// Does not test availability itself. PhotoSpotButton::OnClick does so before calling, and any
// other caller has to do the same.
void PhotoSpotSelectScreen::SelectSpot(const std::string& spotID) {
    Log::Info(LogID::PHOTO, "Photo spot {0} chosen", spotID);
    // A requirement that comes from a saga node makes the photo that node's, at whichever spot is chosen here.
    Trigger("GotoPhotoCustomiseScreen", std::make_shared<PhotoStudioParams>(spotID, RequirementsNode(), nullptr));
}

void PhotoSpotSelectScreen::PerformCustomBackBehaviour() {
    Trigger("GoToSanctuary");
}
