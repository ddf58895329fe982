/*
 * Starts each test with the game settled on the home screen and offers shortcuts to its main
 * objects and to room changes.
 */
#pragma once

#include "game/app/GameContext.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "support/PlayTest.h"

/// The whole game, started and at rest on the home screen.
class SanctuaryTest : public PlayTest {
protected:
    void SetUp() override { Play("wait-view SanctuaryScreen\nwait 2"); }

    // These look the object up on each call, so they stay usable after a restart.
    static GameContext& Context() { return *GameContext::Instance(); }
    static Sanctuary3DScreen& Home() { return *Context().Sanctuary3DScreen; }
    static RoomManager& Rooms() { return *Context().RoomManager; }

    void ChooseRoom(std::string_view name) {
        Play(fmt::format("trigger GoToRoomSelection\nwait-view RoomSelectionPopup\ntap \"{}\"\ntap \"Go in\"", name));
    }
    void GoToRoom(std::string_view name) {
        ChooseRoom(name);
        Play("wait-view SanctuaryScreen");
    }

    // Steps the game until the operation completes. Running out of time records a failure but does
    // not end the test.
    template <class Operation>
    auto Await(const Operation& operation) {
        EXPECT_TRUE(GetDriver().StepUntil([&] { return operation->IsComplete(); }, 30));
        return operation->Data();
    }
    void Run(Component& host, Routine routine) {
        host.StartRoutine(std::move(routine));
        Play("wait 0.2");
    }
};
