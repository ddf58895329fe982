/*
 * Keeps track of the sanctuary's rooms: which one is current, which are unlocked, and when their
 * contents are refreshed. `Setup` comes first: it waits for the rooms, sorts them, passes their
 * spots to the `SanctuaryPropSpawner` and returns to the room stored in the player's profile.
 * `SetRoom` changes and stores the current room, and `RefreshRooms` brings the room screens up to
 * date and raises `OnRoomsRefreshed`. Questions about a spot are answered by finding the room that
 * lists it.
 */
#include "game/sanctuary/rooms/RoomManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scenes.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/RoomTable.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(RoomManager)

void RoomManager::OnCreate() {
    GameContext::Instance()->RoomManager = this;
}

Routine RoomManager::Setup() {
    const size_t roomCount = BalancingData::InUse().Get<RoomBalancingData>().Data().size();
    // The rooms' scenes load with the game's phase: once that is over, no more will come.
    co_await WaitWhile([this, roomCount] {
        return m_rooms.size() < roomCount && FlowManager::Instance() && FlowManager::Instance()->IsTransitioning();
    });
    if (IsDestroyed()) co_return;
    // A missing scene is logged, and the setup goes on with the rooms that did arrive.
    if (m_rooms.size() < roomCount) {
        Log::Error(LogID::SANCTUARY, "The room table has {0} rooms, but only {1} have a scene", roomCount,
                   m_rooms.size());
    }

    // `CurrentRoom` falls back on the first entry, which this order makes the room with the lowest
    // id.
    std::ranges::stable_sort(m_rooms, {}, [](const auto& room) { return room->RoomID(); });
    auto& spaces = GameContext::Instance()->SanctuaryPropSpawner->PropSpaces();
    // Bounded by both counts: with 3 rows and 2 rooms it copies the spots of 2 rooms, and with 2
    // rows and 3 rooms the last room adds none.
    for (size_t i = 0; i < std::min(roomCount, m_rooms.size()); ++i) {
        std::ranges::copy(m_rooms[i]->PropSpaces(), std::back_inserter(spaces));
    }

    // No refresh from here, because the next line waits for one; `Setup` would otherwise end
    // before the rooms are ready. A stored id without a room changes nothing, and the first room
    // serves as the current one.
    SetRoom(PlayerProfile::GetInt(PlayerPrefKeys::ROOMS_LAST_ROOM_ID, LivingRoomID), false);
    co_await RefreshRooms(false);
}

Routine RoomManager::RefreshRooms(bool requireCatShuffle) {
    // Holds off cat shuffles while furniture comes and goes.
    BlockCatShuffleScope blockShuffle;
    // The others go first, or two rooms would show through each other while the furniture loads.
    for (const auto& room : m_rooms) {
        if (!IsRoomActive(room)) co_await room->Refresh(false);
    }
    if (const auto room = CurrentRoom()) {
        // A room that is switched off does not get to make its scene the active one.
        if (room->Object().IsActiveSelf()) SetActiveSceneToCurrentRoom();
        co_await room->Refresh(true);
    }
    // The new furniture offers its seats in its first frame.
    if (requireCatShuffle) co_await WaitFrames(2);
    // Released by hand, as the scope would otherwise last to the end of the routine and still be
    // in force at the shuffle below.
    blockShuffle.Dispose();
    // The manager may have been destroyed during the waits above.
    if (IsDestroyed()) co_return;

    if (requireCatShuffle) GameContext::Instance()->CatSpawnManager->ShuffleCats();
    OnRoomsRefreshed.Raise();
}

void RoomManager::SetRoom(int roomID, bool doRoomRefresh) {
    const auto room = GetRoom(roomID);
    // An unknown id leaves the current room, the profile and the atmosphere as they were.
    if (!room) return;
    m_currentRoom = room;
    m_currentRoomID = roomID;
    // Saves only when the id differs, so entering the same room again writes nothing.
    if (PlayerProfile::GetInt(PlayerPrefKeys::ROOMS_LAST_ROOM_ID) != roomID) {
        PlayerProfile::SetInt(PlayerPrefKeys::ROOMS_LAST_ROOM_ID, roomID);
        PlayerProfile::Save();
    }
    // Runs on the `CoroutineManager` and is not waited for: the caller gets control back before
    // the refresh is complete.
    if (doRoomRefresh) CoroutineManager::Instance()->StartRoutine(RefreshRooms(false));
    AudioManager::Instance()->SetAtmosphere(AudioManager::GetCatmosphereFromRoomID(roomID));
}

bool RoomManager::SetRoom(std::string_view roomName, bool doRoomRefresh) {
    const auto before = CurrentRoom();
    SetRoom(GetRoomID(roomName), doRoomRefresh);
    // False for an unknown name and for the room that was already current, including the first
    // room when it was current only as the fallback.
    return CurrentRoom() != before;
}

Handle<SanctuaryRoomScreen> RoomManager::CurrentRoom() const {
    return m_currentRoom ? m_currentRoom : ListUtils::First(m_rooms);
}

Handle<SanctuaryRoomScreen> RoomManager::GetRoom(int roomID) const {
    const auto found = std::ranges::find(m_rooms, roomID, [](const auto& room) { return room->RoomID(); });
    return found != m_rooms.end() ? *found : nullptr;
}

int RoomManager::GetRoomID(std::string_view roomName) {
    // Matches part of the name, with regard to case, so "LivingRoom_2" gives the living room.
    // `GetChapterToUnlockRoom` relies on this to read a room from a photo spot's id.
    if (roomName.find("Living") != std::string_view::npos) return LivingRoomID;
    return roomName.find("Bedroom") != std::string_view::npos ? BedroomRoomID : -1;
}

bool RoomManager::IsRoomUnlocked(int roomID) const {
    return ListUtils::ContainsValue(m_unlockedRoomIDList, roomID);
}

int RoomManager::GetChapterToUnlockRoom(int roomID) {
    for (const auto& node : BalancingData::InUse().Get<SagaMapNodeBalancingData>().Data()) {
        // Nodes with a negative arc are passed over; of the rest, the first match in table order
        // decides.
        if (node->ArcID >= 0 && GetRoomID(node->PhotoSpotID) == roomID) return node->ArcID;
    }
    return -1;
}

int RoomManager::GetFollowersRequiredToUnlockRoom(int roomID) {
    const BalancingData& tables = BalancingData::InUse();
    const auto room = tables.Get<RoomBalancingData>().FindFirst([&](const auto& row) { return row.RoomID == roomID; });
    // Reads `room` without a check, which holds because the next line tests `room` before it runs
    // this search.
    const auto isOfRoom = [&](const auto& item) { return ListUtils::ContainsValue(item.ItemTypes, room->Tag); };
    if (!room || !tables.Get<ItemBalancingData>().FindFirst(isOfRoom)) return 0;
    // No row names a level for a room, so every room with furniture asks for the first.
    const auto& followers = tables.Get<UserXPRequiredBalancingData>().LevelToTotalFollowersLookup();
    // 0 also comes back for an unknown room and for one without furniture, so it means that no
    // followers are required.
    return followers.contains(0) ? followers.at(0) : 0;
}

Handle<SanctuaryRoomScreen> RoomManager::GetRoomFromSpot(const SanctuaryPropSpace& propSpace) const {
    for (const auto& room : m_rooms) {
        const auto& spaces = room->PropSpaces();
        // Compares addresses, not ids: the spot must be the very object that the room lists.
        if (std::ranges::find(spaces, &propSpace, &Handle<SanctuaryPropSpace>::Get) != spaces.end()) return room;
    }
    return nullptr;
}

bool RoomManager::IsRoomForSpaceUnlocked(const SanctuaryPropSpace& propSpace) const {
    const auto room = GetRoomFromSpot(propSpace);
    return room && IsRoomUnlocked(room->RoomID());
}

bool RoomManager::IsRoomForSpaceActive(const SanctuaryPropSpace& propSpace) const {
    return IsRoomActive(GetRoomFromSpot(propSpace));
}

void RoomManager::AddRoomToVisitedList(int roomID) {
    auto visited = PlayerProfile::GetList(PlayerPrefKeys::ROOMS_VISITED);
    // Ids are stored as text; `CheckRoomHasBeenVisited` converts its id the same way before
    // comparing.
    visited.push_back(std::to_string(roomID));
    PlayerProfile::SetList(PlayerPrefKeys::ROOMS_VISITED, visited);
    PlayerProfile::Save();
}

bool RoomManager::CheckRoomHasBeenVisited(int roomID) {
    return ListUtils::ContainsValue(PlayerProfile::GetList(PlayerPrefKeys::ROOMS_VISITED), std::to_string(roomID));
}

void RoomManager::CheckForNewRoomConversation(int roomID) {
    // Starting the conversation does not mark the room as visited. Until `AddRoomToVisitedList` is
    // called for it, a further check starts the conversation again.
    if (CheckRoomHasBeenVisited(roomID)) return;
    const auto room = BalancingData::InUse().Get<RoomBalancingData>().GetRoomFromID(roomID);
    if (room && !room->ConversationID.empty()) {
        StartRoutine(IConversations::Trigger(room->ConversationID));
    }
}

void RoomManager::SetRoomActiveState(bool activeState) const {
    ListUtils::SetActive(m_rooms, activeState);
    // Switching the rooms off leaves the active scene as it is.
    if (activeState) SetActiveSceneToCurrentRoom();
}

void RoomManager::SetActiveSceneToCurrentRoom() const {
    if (const auto room = CurrentRoom()) Scenes::SetActive(room->Object().GetScene());
}

Handle<VirtualCamera> RoomManager::GetCamera(CameraType type) const {
    const auto room = CurrentRoom();
    return room ? room->GetCamera(type) : nullptr;
}

void RoomManager::SwapCamera(CameraType targetCamera) const {
    const auto room = CurrentRoom();
    if (!room) return;
    const auto target = room->GetCamera(targetCamera);
    // Goes through the current room's cameras alone, turning the target on and the others off in
    // one pass; the cameras of other rooms keep their state.
    for (const auto& camera : room->Cameras()) camera->Object().SetActive(camera == target);
}
