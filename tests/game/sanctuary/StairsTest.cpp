/*
 * Drives a small room's stairs through screen changes, a popup, a prop swap and room refreshes,
 * then checks what is left showing. The fixture starts a flow on Home and builds a room whose
 * StairsManager lists Photo and Note as disabled views. Tests fire triggers or raise events, and
 * Shown folds the active objects and the global flag into one string to compare.
 */
#include "game/sanctuary/ambience/StairsManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "support/FlowTest.h"

namespace {

class Stairs : public FlowTest {
protected:
    Stairs() {
        for (const auto name : {"Cover", "Home", "Photo"}) AddScene(name, "components: [UIScreen]");
        AddScene("Note", "components: [UIPopup]");
        m_rooms = Build("components: [RoomManager]")->GetComponent<RoomManager>();
        StartFlow<FlowManager>(R"(
loadingScreen: {scene: Cover}
screens: {Home: , Photo: }
popups: {Note: }
triggers: {Home: Home, Photo: Photo, Note: Note}
)",
                               "Home");
        m_room = Build(R"(
            components: [StairsManager: {disabledScreens: [Photo, Note]}]
            children:
              - {name: Flight, tag: Stairs}
              - {name: Shelf, children: [{name: Steps, tag: Stairs}]}
              - {name: Rug})");
    }

    /// The stairs that are shown, and whether the flag agrees.
    std::string Shown() const {
        std::string shown;
        for (const char* name : {"Flight", "Shelf/Steps", "Rug"}) {
            // Rug carries no Stairs tag and acts as the control: the manager should leave its
            // state alone.
            if (m_room->Find(name)->IsActiveSelf()) shown += m_room->Find(name)->Name() + " ";
        }
        return shown + (StairsManager::StairsEnabled() ? "enabled" : "disabled");
    }

    Handle<RoomManager> m_rooms;
    Handle<SceneObject> m_room;
};

TEST_F(Stairs, GoAwayForTheListedViewsAndComeBackWithTheNextScreenOrRoom) {
    EXPECT_EQ(Shown(), "Flight Steps Rug disabled");
    // Switched off by hand; a manager that turned on untagged children would bring Rug back into
    // the strings below.
    m_room->Find("Rug")->SetActive(false);
    m_rooms->OnRoomsRefreshed.Raise();
    EXPECT_EQ(Shown(), "Flight Steps enabled");

    Fire("Photo");
    EXPECT_EQ(Shown(), "disabled");
    // A refresh must not bring the stairs back while a listed view is still current.
    m_rooms->OnRoomsRefreshed.Raise();
    EXPECT_EQ(Shown(), "disabled");
    Fire("Home");
    EXPECT_EQ(Shown(), "Flight Steps enabled");

    // Closing the popup leaves them away.
    Fire("Note");
    EXPECT_EQ(Shown(), "disabled");
    m_flow->ClosePopup();
    Settle();
    EXPECT_EQ(m_flow->CurrentViewName(), "Home");
    EXPECT_EQ(Shown(), "disabled");
    m_rooms->OnRoomsRefreshed.Raise();
    EXPECT_EQ(Shown(), "Flight Steps enabled");
}

TEST_F(Stairs, TheStairsOfANewPropAreFoundSoonAfterTheSwap) {
    m_rooms->OnRoomsRefreshed.Raise();
    // Ladder joins after the room was set up, so the manager has to search again to learn of it.
    const auto added = SceneObject::Create("Ladder", m_room);
    added->SetTag("Stairs");
    SanctuaryPropSpace::OnPropSwapped().Raise(1, 0, 7);
    RunFrames(2);
    Fire("Photo");
    EXPECT_FALSE(added->IsActiveSelf());
    // Shown does not look at Ladder, hence the separate check above.
    EXPECT_EQ(Shown(), "Rug disabled");
}

}  // namespace
