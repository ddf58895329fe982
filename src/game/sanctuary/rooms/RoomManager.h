#pragma once

#include "engine/base/Event.h"
#include "game/sanctuary/rooms/SanctuaryRoomScreen.h"

/// The registry of the sanctuary's rooms: which are unlocked, which the player has visited, and which is current. The
/// profile keeps the last two, so the game opens where it was left.
class RoomManager : public Component {
public:
    using CameraType = SanctuaryRoomScreen::SanctuaryCameraTypes;

    static constexpr int LivingRoomID = 1;
    static constexpr int BedroomRoomID = 2;

    /// The room that a photo spot's name puts it in; -1 for none.
    static int GetRoomID(std::string_view roomName);
    /// The first arc of the saga with a photo in the room; -1 for none.
    static int GetChapterToUnlockRoom(int roomID);
    static int GetFollowersRequiredToUnlockRoom(int roomID);

    static void AddRoomToVisitedList(int roomID);
    static bool CheckRoomHasBeenVisited(int roomID);
    /// Starts the room's conversation for a first visit, if its row names one.
    void CheckForNewRoomConversation(int roomID);

    void RegisterRoom(Handle<SanctuaryRoomScreen> room) { m_rooms.push_back(std::move(room)); }
    void DeregisterRoom(const Handle<SanctuaryRoomScreen>& room) { std::erase(m_rooms, room); }

    /// Waits for the rooms to load, lists their furniture spots with the spawner, and shows the last one visited.
    Routine Setup();
    /// Shows and furnishes the current room, and hides the others.
    Routine RefreshRooms(bool requireCatShuffle);
    void RoomSetupChanged() { StartRoutine(RefreshRooms(false)); }

    /// Does nothing for a room that is not registered.
    void SetRoom(int roomID, bool doRoomRefresh);
    /// By a photo spot's name. True when that changed the room.
    bool SetRoom(std::string_view roomName, bool doRoomRefresh);
    /// 0 until a room has been set.
    int CurrentRoomID() const { return m_currentRoomID; }
    /// The first room until one has been set; false while there are none.
    Handle<SanctuaryRoomScreen> CurrentRoom() const;
    bool IsRoomActive(const Handle<SanctuaryRoomScreen>& room) const { return room && room == CurrentRoom(); }

    /// By id, once set up.
    const std::vector<Handle<SanctuaryRoomScreen>>& Rooms() const { return m_rooms; }
    Handle<SanctuaryRoomScreen> GetRoom(int roomID) const;
    Handle<SanctuaryRoom1> GetLivingRoom() const { return GetRoom(LivingRoomID).As<SanctuaryRoom1>(); }

    bool IsRoomUnlocked(int roomID) const;
    int TotalUnlockedRooms() const { return static_cast<int>(m_unlockedRoomIDList.size()); }

    Handle<SanctuaryRoomScreen> GetRoomFromSpot(const SanctuaryPropSpace& propSpace) const;
    bool IsRoomForSpaceUnlocked(const SanctuaryPropSpace& propSpace) const;
    bool IsRoomForSpaceActive(const SanctuaryPropSpace& propSpace) const;

    /// Switches every room on or off with the rest of the sanctuary.
    void SetRoomActiveState(bool activeState) const;
    /// The active scene's lights light the world.
    void SetActiveSceneToCurrentRoom() const;

    /// Leaves just that one of the current room's cameras on.
    void SwapCamera(CameraType targetCamera) const;
    /// The current room's. Each is false while there is no room.
    Handle<VirtualCamera> GetCamera(CameraType type) const;
    Handle<VirtualCamera> SanctuaryDefaultVCam() const { return GetCamera(CameraType::DEFAULT); }
    Handle<VirtualCamera> PropEditorVCam() const { return GetCamera(CameraType::PROP_EDITOR); }
    Handle<VirtualCamera> PropEditorIPadVCam() const { return GetCamera(CameraType::PROP_EDITOR_IPAD); }
    Handle<VirtualCamera> PropSelectVCam() const { return GetCamera(CameraType::PROP_SELECT); }
    Handle<VirtualCamera> NUFCamera() const { return GetCamera(CameraType::NUF); }
    /// The first room's, whichever is current.
    Handle<LightCrossfaderManager> CrossfaderManager() const { return m_rooms.at(0)->CrossfaderManager(); }

    /// It must be there before the scene's root and the rooms.
    int ExecutionOrder() const override { return -1; }

    Event<> OnRoomsRefreshed;

protected:
    void OnCreate() override;

private:
    std::vector<Handle<SanctuaryRoomScreen>> m_rooms;
    Handle<SanctuaryRoomScreen> m_currentRoom;
    int m_currentRoomID = 0;
    std::vector<int> m_unlockedRoomIDList{LivingRoomID, BedroomRoomID};
};
