/*
 * Runs the full game on its home screen and checks the room there: furniture, cats, camera, HUD
 * and moves between rooms. The tests steer it with Play scripts, raw touches or direct calls, then
 * read the outcome from the live objects that Context, Home and Rooms reach. Much of this state
 * changes over frames, so many checks come after a wait. The cat tests share one rule,
 * ExpectEveryCatSeatedOrParked, which checks each cat and hands back the number of seats taken.
 */
#include <set>

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/base/Clock.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/TutorialGate.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/input/InputManager.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/sanctuary/SanctuaryTest.h"
#include "game/sanctuary/Visual3DSceneUtils.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/selection/RoomSelectionButtonUI.h"
#include "game/tutorial/NUFManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/steps/GameSteps.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/ui/flow/FlowManager.h"
#include "server/frame/Database.h"

namespace {

class AtHome : public SanctuaryTest {
protected:
    static Vec3 Eye() { return Home().GetCamera()->Object().Position(); }
    /// Where a point shows, from 0 to 1 across the screen.
    static Vec2 OnScreen(Vec3 point) { return Home().GetCamera()->WorldToViewportPoint(point); }

    // Sends one admin command per cat, each with the same custom ID, so the player ends up with
    // several cats of one kind. A new player has two, which makes five after AddCats(3).
    void AddCats(int count) {
        for (int i = 0; i < count; ++i) Play(R"(admin POST debug_cat_custom {"cat_custom_id":"Misty"})");
    }

    // Counts the room's prop spaces that hold visuals at this moment. A room the player is not in
    // counts 0, even if it was furnished before. The room is dereferenced unchecked, so the ID
    // must belong to a loaded one.
    static int FurnishedSpots(int roomID) {
        return static_cast<int>(std::ranges::count_if(Rooms().GetRoom(roomID)->PropSpaces(),
                                                      [](const auto& space) { return !!space->PropVisuals(); }));
    }

    /// Returns how many are seated.
    static int ExpectEveryCatSeatedOrParked() {
        // Holds the seats met so far, so that a second cat on the same seat makes the insert below
        // fail.
        std::set<const CatSpawnPoint*> seats;
        for (const auto& cat : Home().SanctuaryCats()) {
            const auto seat = cat->CurrentSpawnPoint();
            // Position and seat must agree: a cat with a seat stands on it, and a cat without one
            // stands at the parking position. For a parked cat this is the whole check.
            EXPECT_LT(glm::distance(cat->Object().Position(), seat ? seat->Position() : CatAgent::ParkPosition), 0.01f);
            if (!seat) continue;
            EXPECT_TRUE(seats.insert(seat.Get()).second) << seat->Object().Path();
            // A seat can outlast its room's turn, so the seat must also belong to the room that is
            // active now.
            EXPECT_TRUE(cat->HasValidSpawnPoint() && seat->IsRoomForPointActive()) << seat->Object().Path();
            EXPECT_TRUE(cat->GetAnimator()->IsEnabled());
            // The idle that is playing has to be one that this very seat permits, since the seats
            // carry their own lists.
            EXPECT_TRUE(ListUtils::ContainsValue(seat->ValidIdleAnimationList(),
                                                 static_cast<SanctuaryIdleAnimations>(cat->GetCurrentIdle())));
        }
        EXPECT_TRUE(Context().CatSpawnManager->HeroCatActive());
        // This is the number of distinct seats. Two cats on one seat count once, so a caller that
        // compares it with the number of cats notices the clash as well.
        return static_cast<int>(seats.size());
    }
};

TEST_F(AtHome, ANewPlayerSeesTheFurnishedLivingRoomAndAllTheirCatsAfterEveryShuffle) {
    EXPECT_EQ(FurnishedSpots(1), 6);
    EXPECT_TRUE(AudioManager::Instance()->IsMusicPlaying(AudioManager::MusicTypes::Sanctuary));
    EXPECT_EQ(FurnishedSpots(2), 0);
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
        // The check stands before the shuffle, so the first pass judges the seating on arrival.
        // Equality with the owned count means that no cat is parked here.
        EXPECT_EQ(ExpectEveryCatSeatedOrParked(), VOSKUser::Current()->GetOwnedCatCount());
        for (const auto& cat : Home().SanctuaryCats()) {
            // Leaves a margin of a twentieth of the screen at the left and right: x must lie
            // between 0.05 and 0.95.
            EXPECT_TRUE(Rect(0.05f, 0, 0.9f, 1).Contains(OnScreen(cat->Object().Position())))
                << cat->CurrentSpawnPoint()->Object().Path();
        }
        Home().ShuffleCats();
    }
}

TEST_F(AtHome, AtEveryScreenSizeTheCatsSitClearOfTheHudsControls) {
    AddCats(3);
    Play("wait 1");
    const auto& manager = Context().CatSpawnManager;
    const auto& frame = Context().Frame;
    // The shapes run from very wide to upright, because the HUD's controls cover different seats
    // in each.
    for (const std::string_view size : {"1624x750", "1280x720", "1024x768", "2560x1080", "750x1624"}) {
        Play(fmt::format("resize {}\nwait 1", size));
        for (int shuffle = 0; shuffle < 6; ++shuffle) {
            Home().ShuffleCats();
            Play("wait 0.5");
            int seated = 0;
            for (const auto& cat : Home().SanctuaryCats()) {
                const auto seat = cat->CurrentSpawnPoint();
                if (!seat) continue;
                ++seated;
                // The hero cat is held to this rule too. It is exempt only from the limit on the
                // hidden share, which is tested after it.
                EXPECT_FALSE(ListUtils::ContainsValue(manager->SeatsUnderHud(), seat)) << size;
                if (cat == manager->HeroCat()) continue;
                EXPECT_LE(manager->ShareHiddenByHud(*cat), CatSpawnManager::MostHiddenByHud)
                    << size << " " << seat->Object().Path();
            }
            // Cats leave for seats elsewhere in the room, not out of it.
            EXPECT_EQ(seated, 5) << size;
        }
    }

    // The HUD changes sides in Arabic, and the cats that it now hides move without waiting for a shuffle.
    Play("resize 1624x750\nwait 1\nlanguage arabic\nwait 1");
    for (const auto& cat : Home().SanctuaryCats()) {
        // No shuffle is asked for between the change of language and this loop, so the cats must
        // have moved by themselves. Parked cats have no seat to judge.
        if (cat->CurrentSpawnPoint() && cat != manager->HeroCat())
            EXPECT_LE(manager->ShareHiddenByHud(*cat), CatSpawnManager::MostHiddenByHud) << "in Arabic";
    }

    // Where the controls stand does not depend on the HUD's coming and going.
    const std::vector<Rect> atRest = frame->ControlRectsAtRest();
    // Guards the comparison below, which would pass without checking anything if the list were
    // empty.
    ASSERT_GT(atRest.size(), 10u);
    frame->PlayOutroAnim();
    Play("wait 0.1");
    const std::vector<Rect> leaving = frame->ControlRectsAtRest();
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of the
    // first.
    ASSERT_EQ(leaving.size(), atRest.size());
    for (size_t i = 0; i < atRest.size(); ++i) {
        EXPECT_NEAR(leaving[i].y, atRest[i].y, 0.5f);
        EXPECT_NEAR(leaving[i].x, atRest[i].x, 0.5f);
    }
}

TEST_F(AtHome, ThirtyCatsFillTheSeatsOfEitherRoomAndTheRestAreParked) {
    // Tops the player up to thirty whatever they start with: two owned cats make this 28 more.
    AddCats(30 - VOSKUser::Current()->GetOwnedCatCount());
    const auto expectAFullRoom = [](const char* when) {
        EXPECT_EQ(Home().SanctuaryCats().size(), 30u) << when;
        // Eight is the least number of seats that must fill. The helper checks that the remaining
        // cats stand at the parking position.
        EXPECT_GE(ExpectEveryCatSeatedOrParked(), 8) << when;
    };
    expectAFullRoom("as they arrive");
    GoToRoom("Bedroom");
    expectAFullRoom("in another room");
    Play("restart\nwait-view SanctuaryScreen");
    expectAFullRoom("after a restart");
}

TEST_F(AtHome, CatsComeAndGoWithThePlayersAndWaitWhileRefreshingIsBlocked) {
    const size_t before = Home().SanctuaryCats().size();
    // While refreshing is blocked the new cats belong to the player but do not appear in the room.
    // Lifting the block brings in both at once, with no wait before the count.
    Home().ToggleSanctuaryRefresh(false);
    AddCats(2);
    EXPECT_EQ(Home().SanctuaryCats().size(), before);
    Home().ToggleSanctuaryRefresh(true);
    ASSERT_EQ(Home().SanctuaryCats().size(), before + 2);

    // A copy of the handle, because the respawn takes this cat off the list and its object is
    // still looked at afterwards.
    const auto leaver = Home().SanctuaryCats().back();
    // The service has to finish before the respawn, which would otherwise still find the cat among
    // the player's own.
    Await(VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->Rehome(leaver->Data()->ID()));
    Home().RespawnSanctuary();
    Play("wait 0.5");
    EXPECT_TRUE(Home().SanctuaryReady());
    EXPECT_EQ(Home().SanctuaryCats().size(), before + 1);
    EXPECT_FALSE(leaver->Object().IsActiveSelf());
}

TEST_F(AtHome, ComingBackShufflesTheCatsOnlyAfterFiveMinutes) {
    // Starts the five minutes from a known moment. The subscription follows it, so this shuffle is
    // not counted.
    Home().ShuffleCats();
    // The callback shares ownership of the counter, so the number stays valid for as long as the
    // subscription lives, even past the end of this function.
    const auto shuffles = std::make_shared<int>(0);
    CatSpawnManager::OnShuffleCats().Subscribe(&Home(), [shuffles] { ++*shuffles; });
    const auto comeBackAfter = [&](double seconds) {
        Visual3DSceneUtils::SetSanctuary3DSceneActiveState(false);
        Clock::Advance(seconds);
        Visual3DSceneUtils::SetSanctuary3DSceneActiveState(true);
        return *shuffles;
    };

    // The time runs from the last shuffle and adds up over several absences. 299 seconds are too
    // few; 1.001 more make 300.001 and cause one shuffle. That shuffle restarts the count, so a
    // further 299 leave the total at 1.
    EXPECT_EQ(comeBackAfter(299), 0);
    EXPECT_EQ(comeBackAfter(1.001), 1);
    EXPECT_EQ(comeBackAfter(299), 1);
    Play("wait 0.5");
    EXPECT_EQ(ExpectEveryCatSeatedOrParked(), 2);
}

TEST_F(AtHome, ADragPansUntilTheViewReachesTheBounds) {
    const Vec3 start = Eye();
    // On the wall, where no cat sits.
    Play("drag 600,560 728,560");
    // The view moves against the finger: 128 pixels to the right carry the eye 4.5 units to the
    // left.
    EXPECT_NEAR(Eye().x, start.x - 4.5f, 0.01f);

    const auto room = Rooms().CurrentRoom();
    // A drag of 1000 pixels asks for more than the room allows, so the view stops with the lower
    // bound at the screen's left edge, x = 0. The drag back ends with the upper bound at the right
    // edge, x = 1.
    Play("drag 200,400 1200,400");
    EXPECT_NEAR(OnScreen({room->MinViewBounds().x, Eye().y, room->MinViewBounds().z}).x, 0, 0.02f);
    Play("drag 1200,400 200,400");
    EXPECT_NEAR(OnScreen({room->MaxViewBounds().x, Eye().y, room->MaxViewBounds().z}).x, 1, 0.02f);

    // Two drags bring the view to its upper limit. The third must change nothing at all, hence the
    // exact comparison.
    Play("drag 600,500 600,200\ndrag 600,500 600,200");
    const float highest = Eye().y;
    EXPECT_GT(highest, start.y);
    Play("drag 600,500 600,200");
    EXPECT_EQ(Eye().y, highest);
}

TEST_F(AtHome, APinchZoomsGraduallyBetweenTwoLimitsWhicheverWayTheFingersLie) {
    const float farthest = Eye().z;
    Play("pinch 640,400 128");
    EXPECT_NEAR(Eye().z, farthest + 4.5f, 0.01f);
    Play("pinch 640,400 600");
    // Spreading by 600 overshoots the near limit and stops at -16.8. Closing by 900 overshoots the
    // other way and stops at the starting distance, which is therefore the far limit.
    EXPECT_NEAR(Eye().z, -16.8f, 0.01f);
    Play("pinch 640,400 -900");
    EXPECT_NEAR(Eye().z, farthest, 0.01f);

    using enum WindowEvent::Kind;
    // The same pinch with the fingers one above the other: the gap grows from 80 to 208 pixels,
    // which is 128 as in the first script, so the zoom must again be 4.5. Both fingers are fed
    // before each step, so one frame sees them together.
    for (const auto [kind, reach] : {std::pair{FingerDown, 40}, {FingerMoved, 104}, {FingerUp, 104}}) {
        Input::Feed({.kind = kind, .position = {640, 400 - reach}, .pointer = 0});
        Input::Feed({.kind = kind, .position = {640, 400 + reach}, .pointer = 1});
        GetDriver().Step();
    }
    EXPECT_NEAR(Eye().z, farthest + 4.5f, 0.01f);
}

TEST_F(AtHome, TheViewStandsStillUnderAPopup) {
    // Moves the view off its starting place first, so that a view that was reset could not pass
    // for one that stood still.
    Play("drag 600,400 700,400");
    const Vec3 before = Eye();
    Play("trigger GoToRoomSelection\nwait-view RoomSelectionPopup\ndrag 60,300 60,500\npinch 640,40 200\nwait 1");
    EXPECT_EQ(Eye(), before);
    Play("tap Window/Close\nwait-view SanctuaryScreen\nwait 1");
    // Checked again after closing, in case the gestures made over the popup were merely held back.
    // The drag after it shows that the controls respond once more.
    EXPECT_EQ(Eye(), before);
    Play("drag 700,400 600,400");
    EXPECT_GT(Eye().x, before.x);
}

TEST_F(AtHome, TheViewStandsStillWhileTouchesAreBlocked) {
    // A drag of 200 pixels followed by a pinch that widens the gap by 128, with a frame after each
    // stage. Either would move an unblocked view, as the last lines of the test confirm.
    const auto dragAndPinch = [&] {
        using enum WindowEvent::Kind;
        for (const auto [kind, step] : {std::pair{FingerDown, 0}, {FingerMoved, 1}, {FingerMoved, 2}, {FingerUp, 2}}) {
            Input::Feed({.kind = kind, .position = {500.0f + 100 * step, 560}, .pointer = 0});
            GetDriver().Step();
        }
        for (const auto [kind, reach] : {std::pair{FingerDown, 40}, {FingerMoved, 104}, {FingerUp, 104}}) {
            Input::Feed({.kind = kind, .position = {640, 400 - reach}, .pointer = 0});
            Input::Feed({.kind = kind, .position = {640, 400 + reach}, .pointer = 1});
            GetDriver().Step();
        }
    };
    const Vec3 before = Eye();
    {
        // As a transition or a request holds them.
        const EnableInputScope blocked(false, "test");
        dragAndPinch();
    }
    EXPECT_EQ(Eye(), before);

    // The guide's pointer at the photo button holds every touch away from the room.
    for (const auto& action : Assets::Load<Ombrel::Tutorial::TutorialData>("Step01_Home")->Actions()) {
        // Performs the step's focus actions alone, so the pointer appears without the rest of the
        // step being played.
        if (const auto focus = std::dynamic_pointer_cast<Ombrel::Tutorial::FocusAction>(action)) focus->Perform();
    }
    Play("wait 0.5");
    // Without a focus in force, the next check would say nothing about the guide.
    ASSERT_TRUE(TutorialGate::IsFocusingTouches());
    dragAndPinch();
    EXPECT_EQ(Eye(), before);
    Ombrel::Tutorial::HideFocus();

    dragAndPinch();
    EXPECT_NE(Eye(), before);
}

TEST_F(AtHome, TheHudLeavesAfterTwentySecondsAtHomeAndATapBringsItBack) {
    // Plays a script, then takes the active state of the button that ends the screen saver as the
    // sign that the HUD is away.
    const auto isAwayAfter = [&](std::string_view script) {
        Play(script);
        return Context().Frame->DisableScreenSaverButton()->IsActiveSelf();
    };
    // Time under a popup does not count. After going back, 19.8 seconds leave the HUD in place and
    // 0.4 more, 20.2 in all, send it away. The tap restarts the count: 19 seconds are too few, 21
    // are enough. Last, opening the popup also brings back a HUD that is away.
    EXPECT_FALSE(isAwayAfter("trigger GoToRoomSelection\nwait 25"));
    EXPECT_FALSE(isAwayAfter("back\nwait 19.8\nexpect \"Rooms\""));
    EXPECT_TRUE(isAwayAfter("wait 0.4"));
    EXPECT_FALSE(isAwayAfter("wait 1\nexpect-not \"Rooms\"\ntap 640,400\nwait 19\nexpect \"Rooms\""));
    EXPECT_TRUE(isAwayAfter("wait 2"));
    EXPECT_FALSE(isAwayAfter("trigger GoToRoomSelection\nwait 1\nback\nwait 1\ntap \"Rooms\""));

    // A tutorial ends the count without sending the HUD away.
    NUFManager::SetIsTutorialRunning(true);
    EXPECT_FALSE(
        isAwayAfter("trigger GoToRoomSelection\nwait-view RoomSelectionPopup\ntap Window/Close\nwait-view "
                    "SanctuaryScreen\nwait 25\nexpect \"Rooms\""));
    // Takes the forced value away again, since it was set through a static function and not on an
    // object of this test.
    NUFManager::SetIsTutorialRunning(std::nullopt);
}

TEST_F(AtHome, ARoomThatTheServerRefusesIsNotEnteredButCountsAsVisited) {
    // Makes the server's own database abort any change of a player's room, so the refusal comes
    // from a real failed request.
    Server::Database(Files::DataFolder() / "server/server.sqlite")
        .Execute("CREATE TRIGGER broken BEFORE UPDATE OF room_id ON players BEGIN SELECT RAISE(ABORT, 'no room'); END");
    Play("allow \"room\"");
    // ChooseRoom and not GoToRoom, because the retry popup appears before the sanctuary screen
    // does and has to be answered first.
    ChooseRoom("Bedroom");
    Play("wait-view RetryPopup\ntap Continue\nwait-view SanctuaryScreen\nwait 1\ntap \"Rooms\"");
    EXPECT_GT(Logged("room"), 0);
    EXPECT_EQ(Rooms().CurrentRoomID(), RoomManager::LivingRoomID);
    EXPECT_TRUE(RoomManager::CheckRoomHasBeenVisited(RoomManager::BedroomRoomID));
}

TEST_F(AtHome, ARowOfTheRoomTableWithoutASceneDoesNotHoldUpTheSanctuary) {
    Play("allow \"have a scene\"");
    // Leaves the room's row in the table but takes its object away at once, so the respawn below
    // meets two rows and one scene.
    Rooms().GetRoom(RoomManager::BedroomRoomID)->Object().DestroyImmediate();
    Home().RespawnSanctuary();
    Play("wait 0.5");
    EXPECT_TRUE(Home().SanctuaryReady());
    EXPECT_EQ(Logged("The room table has 2 rooms, but only 1 have a scene"), 1);
}

TEST_F(AtHome, OnlyTheFirstVisitToARoomIsAnnouncedAndARestartOpensThere) {
    // Every room/enter is answered with the layout.
    const auto replies = std::make_shared<int>(0);
    // Counting these updates counts the requests to enter a room. The counter is shared with the
    // callback, which may outlive this function.
    Context().SanctuaryManager->OnSanctuaryUpdated.Subscribe(&Home(), [replies] { ++*replies; });
    ChooseRoom("Bedroom");
    // The player gets the room back once the loading screen has gone.
    Play("wait 0.1");
    // Stops on the first step with input enabled, so the check below would catch a loading screen
    // that is still up when the player regains control.
    ASSERT_TRUE(GetDriver().StepUntil([] { return InputManager::Instance()->InputEnabled(); }, 10));
    const auto loading = FlowManager::Instance()->GetUIScreen("Loading").As<LoadingScreen>();
    EXPECT_FALSE(loading->Object().IsActiveInHierarchy());
    Play("wait-view SanctuaryScreen");
    EXPECT_EQ(*replies, 1);
    // The pair reads living room, then bedroom. The furniture belongs to the entered room alone: 0
    // and 6.
    EXPECT_EQ(std::pair(FurnishedSpots(1), FurnishedSpots(2)), std::pair(0, 6));

    GoToRoom("Living Room");
    *replies = 0;
    // The count was set to zero after the way back, so it covers this second visit alone, which
    // must send nothing.
    GoToRoom("Bedroom");
    EXPECT_EQ(*replies, 0);
    EXPECT_EQ(Scenes::FindComponents<RoomSelectionButtonUI>(Inactive::Include).size(), 3u);

    Play("restart\nwait-view SanctuaryScreen\nwait 2");
    // Nothing chooses a room after the restart, so the bedroom must come from what was saved.
    // Furniture, live camera and active scene all have to agree with it.
    EXPECT_EQ(Rooms().CurrentRoomID(), RoomManager::BedroomRoomID);
    EXPECT_EQ(std::pair(FurnishedSpots(1), FurnishedSpots(2)), std::pair(0, 6));
    EXPECT_EQ(Home().GetCameraBrain()->LiveCamera(), Rooms().SanctuaryDefaultVCam());
    EXPECT_EQ(Scenes::Active().Name(), "Bedroom");
}

}  // namespace
