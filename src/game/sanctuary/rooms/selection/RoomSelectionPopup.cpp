#include "game/sanctuary/rooms/selection/RoomSelectionPopup.h"

#include "engine/assets/Type.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/RoomTable.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/SanctuaryServices.h"
#include "game/sanctuary/intro/GameIntroCamAnimation.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "game/sanctuary/rooms/selection/RoomSelectionButtonUI.h"
#include "game/sanctuary/rooms/selection/RoomSelectionRoomDisplayUI.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(RoomSelectionPopup)

void RoomSelectionPopup::Describe(Type<RoomSelectionPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("buttonContainer", &RoomSelectionPopup::m_buttonContainer)
        .Required("buttonTemplate", &RoomSelectionPopup::m_buttonTemplate)
        .Required("comingSoonButtonTemplate", &RoomSelectionPopup::m_comingSoonButtonTemplate)
        .Required("currentRoomDisplayUI", &RoomSelectionPopup::m_currentRoomDisplayUI)
        .Method("ChangeRoom", &RoomSelectionPopup::ChangeRoom);
}

void RoomSelectionPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto& rooms = BalancingData::InUse().Get<RoomBalancingData>().Data();
    RoomPtr current;
    ListUtils::SetActive(m_roomButtons, false);
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (i == m_roomButtons.size()) m_roomButtons.push_back(Instantiate(m_buttonTemplate, m_buttonContainer));
        m_roomButtons[i]->Object().SetActive(true);
        m_roomButtons[i]->Initialize(this, rooms[i], false);
        if (rooms[i]->RoomID == GameContext::Instance()->RoomManager->CurrentRoomID()) current = rooms[i];
    }
    // Each entry brings a card of its own for the rooms to come, in place of the last one.
    if (m_comingSoonButton) m_comingSoonButton->Object().Destroy();
    m_comingSoonButton = Instantiate(m_comingSoonButtonTemplate, m_buttonContainer);
    m_comingSoonButton->Initialize(this, std::make_shared<Balancing::RoomsData>(), false);
    RoomButtonPressed(current ? current : m_comingSoonButton->RoomData());
}

void RoomSelectionPopup::RoomButtonPressed(RoomPtr roomData) {
    m_currentActiveRoomData = roomData;
    for (const auto& button : m_roomButtons) button->SetSelected(button->RoomData() == roomData);
    m_comingSoonButton->SetSelected(m_comingSoonButton->RoomData() == roomData);
    m_currentRoomDisplayUI->SetRoom(roomData);
}

void RoomSelectionPopup::ChangeRoom() {
    const int roomID = m_currentActiveRoomData->RoomID;
    if (!GameContext::Instance()->RoomManager->IsRoomUnlocked(roomID)) return;
    // Not hosted here, as it closes the popup before it is done.
    CoroutineManager::Instance()->StartRoutine(ChangeRoomRoutine(roomID));
}

Routine RoomSelectionPopup::ChangeRoomRoutine(int roomID) {
    const EnableInputScope blockInput(false, "RoomSelectionPopup: ChangeRoom");
    FlowManager::Instance()->EnableLoadingScreen(true);
    const auto loading = ActiveLoadingScreen();
    loading->DoCuteLoadingText();

    const bool isFirstVisit = !RoomManager::CheckRoomHasBeenVisited(roomID);
    bool entered = true;
    if (isFirstVisit) entered = co_await VOSK::Online::GetService<VOSK::Online::VOSKRoomService>()->EnterRoom(roomID);
    // An error that ends in a reboot has taken the sanctuary and the loading screen out of our hands.
    if (IsDestroyed()) co_return;
    // A refused room is not entered, but it has had its first visit all the same.
    if (entered) co_await EnterRoom(roomID);

    co_await CloseWhenOnTop();
    if (IsDestroyed()) co_return;
    loading->PlayOutroAnim();
    if (isFirstVisit) {
        const auto& rooms = GameContext::Instance()->RoomManager;
        rooms->CheckForNewRoomConversation(roomID);
        RoomManager::AddRoomToVisitedList(roomID);
    }
    // Input stays blocked until the room shows.
    while (loading && loading->Object().IsActiveInHierarchy() && loading->OutroAnimPlaying()) {
        co_await WaitEndOfFrame();
    }
}

Routine RoomSelectionPopup::EnterRoom(int roomID) {
    const auto rooms = GameContext::Instance()->RoomManager;
    GameIntroCamAnimation::ResetAnimations();
    const int previousRoomID = rooms->CurrentRoomID();
    rooms->SetRoom(roomID, false);
    co_await rooms->RefreshRooms(rooms->CurrentRoomID() != previousRoomID);
}

Routine RoomSelectionPopup::CloseWhenOnTop() {
    // Closing takes the top popup, and that may be the one that tells of a failed request.
    const auto flow = FlowManager::Instance();
    const auto isOpen = [&] { return ListUtils::ContainsValue(flow->PopupStack(), Handle<UIPopup>(this)); };
    co_await WaitWhile([&] {
        return !IsDestroyed() && isOpen() && (flow->IsTransitioning() || flow->GetTopMostPopup().Get() != this);
    });
    if (!IsDestroyed() && isOpen()) ClosePopup();
}
