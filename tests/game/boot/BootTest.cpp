/*
 * Plays the game from its start to the home screen under a driver and checks the boot: the order
 * of its steps, frame rate, choice of quality level, reboots, damaged files, forced upgrades,
 * sign-in and session. Play runs a script and GetDriver gives access to single frames; the first
 * use of either starts the game, so files, environment and replaced services have to be in place
 * before it. StepUntil asks its condition once a frame, and several conditions use that to advance
 * the clock or record state. Console listeners turn log lines into events that the tests can order
 * or count.
 */
#include <malloc.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

#include "device/IGamesService.h"
#include "driver/Screen.h"
#include "engine/assets/Assets.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Preferences.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/model/Model.h"
#include "engine/scene/Frame.h"
#include "game/app/BootEvents.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/input/EnableInputScope.h"
#include "game/boot/BootScreen.h"
#include "game/boot/PlatformServices.h"
#include "game/boot/QualityEvaluationPopup.h"
#include "game/boot/RebootScreen.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/events/inbox/InboxManager.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "game/tutorial/NUFManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/backend/core/identity/User.h"
#include "lib/content/quality/DeviceQualityManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/StringTableData.h"
#include "lib/ui/flow/FlowManager.h"
#include "server/LocalServer.h"
#include "support/BackEndRelay.h"
#include "support/PlayTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Points the game at another content folder for as long as the object lives. It has to stand
// before the game starts, and the destructor removes the variable instead of restoring an earlier
// value, so two scopes cannot be nested.
struct ContentFolderScope {
    explicit ContentFolderScope(const Files::Path& folder) { setenv("VELMORA_CONTENT", folder.c_str(), 1); }
    ~ContentFolderScope() { unsetenv("VELMORA_CONTENT"); }
};

class Boot : public PlayTest {
protected:
    static int64_t PlayerID() { return GameContext::Instance()->OnlineServicesManager->SolvaneUser()->SolvaneID; }

    // Call it once a level is in force: the current setting can be null before that, which is why
    // the frame loop of the timing test checks the pointer first.
    static std::string Quality() {
        return Ombrel::DeviceQualities::DeviceQualityManager::Instance()
            ->GetDeviceQuality()
            .CurrentQualitySetting()
            ->QualityName;
    }
};

TEST_F(Boot, AMinimisedGameDrawsNothingUntilItIsRestored) {
    Play("wait-view SanctuaryScreen\nwait 1");
    GameProcess& game = GetDriver().Game();
    const auto drawCallsAfter = [&](SDL_WindowEventID change) {
        SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(change)}};
        SDL_PushEvent(&event);
        // Taking the statistics also clears them, so this call throws away earlier frames and the
        // one below counts the three steps alone.
        Graphics::TakeStatistics();
        for (int frame = 0; frame < 3; ++frame) game.Step();
        return Graphics::TakeStatistics().drawCalls;
    };
    EXPECT_EQ(drawCallsAfter(SDL_WINDOWEVENT_MINIMIZED), 0);
    EXPECT_GT(drawCallsAfter(SDL_WINDOWEVENT_RESTORED), 0);
}

TEST_F(Boot, NothingIsDrawnUntilTheFirstScreenHasBeenEntered) {
    GameProcess& game = GetDriver().Game();
    Graphics::TakeStatistics();
    // In the first frames there may be no FlowManager yet, so its existence is tested ahead of the
    // view.
    const auto entered = [] { return FlowManager::Instance() && FlowManager::Instance()->CurrentView(); };
    for (int frame = 0; !entered(); ++frame) {
        ASSERT_LT(frame, 100);
        game.Step();
        // This also covers the frame in which the view is entered, as the loop's condition is
        // asked only afterwards. Drawing starts with the next step.
        EXPECT_EQ(Graphics::TakeStatistics().drawCalls, 0) << "frame " << frame;
    }
    game.Step();
    EXPECT_GT(Graphics::TakeStatistics().drawCalls, 0);
}

TEST_F(Boot, AScriptFindsTheSanctuaryOnlyOnceTheLoadingScreenHasGone) {
    Play("wait-view SanctuaryScreen\nexpect-not \"Loading\"");
    EXPECT_TRUE(Drive::Screen::TakesInput());
}

// The room is the player's as soon as the loading screen begins to fade; the HUD comes a second after the fade began,
// and its buttons take taps only once it stands, which is also when a script's picture is taken.
TEST_F(Boot, TheHomesRoomTakesTouchesBeforeItsHudWhoseButtonsWaitUntilItStands) {
    Drive::Driver& driver = GetDriver();
    const auto ready = [] {
        const auto& home = GameContext::Instance()->Sanctuary3DScreen;
        return home && home->SanctuaryReady();
    };
    ASSERT_TRUE(driver.StepUntil(ready, 30));
    const float readyAt = Clock::Time();
    ASSERT_TRUE(driver.StepUntil(Drive::Screen::TakesInput, 5));
    EXPECT_LT(Clock::Time() - readyAt, 0.1);
    const auto loading = FlowManager::Instance()->GetUIScreen("Loading");
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->Object().IsActiveInHierarchy()) << "the loading screen is still fading";
    EXPECT_TRUE(SanctuaryScreen::IsRevealing());
    const FrameScreen& hud = *GameContext::Instance()->Frame;
    EXPECT_TRUE(hud.IsAway());
    EXPECT_FALSE(Drive::Screen::PointOf("Settings"));

    // Moving but no longer away means that the HUD has begun to come in. That is at least a second
    // after the room was ready, and the button has no point to tap until HasAppeared.
    ASSERT_TRUE(driver.StepUntil([&] { return hud.IsMoving() && !hud.IsAway(); }, 2));
    EXPECT_GE(Clock::Time() - readyAt, 1);
    EXPECT_FALSE(SanctuaryScreen::IsRevealing());
    EXPECT_FALSE(Drive::Screen::PointOf("Settings"));
    ASSERT_TRUE(driver.StepUntil([&] { return hud.HasAppeared(); }, 1));
    EXPECT_FALSE(hud.IsMoving());
    EXPECT_TRUE(Drive::Screen::PointOf("Settings"));
}

TEST_F(Boot, AScriptGoesOnFromTheHomeAsItsHudIsToldToComeAndTouchesOnlyOnceItStands) {
    Play("wait-input SanctuaryScreen");
    // wait-input returns while the home is still revealing, and wait-view holds on until that is
    // over. The tap further down waits by itself for the HUD to stand.
    EXPECT_TRUE(SanctuaryScreen::IsRevealing());
    Play("wait-view SanctuaryScreen");
    EXPECT_FALSE(SanctuaryScreen::IsRevealing());
    const FrameScreen& hud = *GameContext::Instance()->Frame;
    Play("tap 640,360");
    EXPECT_TRUE(hud.HasAppeared());
    EXPECT_FALSE(hud.IsMoving());
}

// Loading the QA menu costs a long frame, which the start leaves until the first view after the boot takes touches;
// asked for sooner, the menu loads at once and opens as soon as it has.
TEST_F(Boot, TheQAMenuLoadsOnceTheHomeTakesTouchesUnlessItIsAskedForSooner) {
    Drive::Driver& driver = GetDriver();
    bool loadedBeforeTouches = false;
    const auto loaded = [&] {
        if (!DebugMenuPopup::Instance()) return false;
        // StepUntil stops at the true below, so this runs in the first frame in which the menu
        // exists and catches the state at that moment. The Boot phase counts as too early even
        // when a boot screen takes touches.
        loadedBeforeTouches = !Drive::Screen::TakesInput() || FlowManager::Instance()->CurrentPhase() == "Boot";
        return true;
    };
    ASSERT_TRUE(driver.StepUntil(loaded, 30));
    EXPECT_FALSE(loadedBeforeTouches);
    EXPECT_EQ(Drive::Screen::Views().back(), "SanctuaryScreen");

    Play("restart\nwait-input BootScreen\nkey Ctrl+Shift+D");
    ASSERT_TRUE(driver.StepUntil(loaded, 30));
    EXPECT_TRUE(loadedBeforeTouches);
    Play("wait-view SanctuaryScreen\nexpect \"QA menu\"");
}

TEST_F(Boot, OnlyTheFirstStartNamesTheClubAndMeasuresTheDevice) {
    std::vector<bool> firstBoots;
    for (const char* start : {"", "wait 1\nrestart"}) {
        Play(start);
        // The subscription is made anew after each start because one made before a restart is not
        // heard afterwards. Were the first still alive, the list would hold three entries and not
        // two.
        BootEvents::OnBootFinished().Subscribe(nullptr, [&](bool initial, int64_t) { firstBoots.push_back(initial); });
        Play("wait-view SanctuaryScreen");
        EXPECT_EQ(VOSKUser::Current()->SocialProfileName(), "Velmora 1001");
    }
    EXPECT_THAT(firstBoots, ElementsAre(true, false));
    EXPECT_EQ(Logged("EvaluateQuality called"), 1);
    EXPECT_EQ(BootScreen::FirstClubName("Tom"), "Velmora ");
}

// The test scene's room has a picture that takes a tenth of a second to decode, which the check's first frame would
// wait for: a first start reads it while its requests are out, and a returning one, which checks nothing, does not.
TEST_F(Boot, AFirstStartReadsTheQualityChecksRoomWhileItsRequestsAreOut) {
    std::vector<bool> roomReadByTheEnd;
    // The model is looked up at the moment this line is logged; asked at the home, it would say
    // nothing about when the room was read.
    const Console::Listener listener([&](Console::Severity, std::string_view text) {
        if (text.find("CheckQuality = ") != std::string_view::npos)
            roomReadByTheEnd.push_back(Assets::IsLoaded<Model>("rooms/LivingRoom"));
    });
    Play("wait-view SanctuaryScreen\nrestart\nwait-view SanctuaryScreen");
    EXPECT_THAT(roomReadByTheEnd, ElementsAre(true, false));
}

TEST_F(Boot, TheLastStepsComeInTheirOrder) {
    std::vector<std::string> steps;
    const Console::Listener listener([&](Console::Severity, std::string_view text) {
        for (const char* step : {"OnlineServicesManager ready", "Initialise START", "Initialise COMPLETE",
                                 "Load into game", "Triggering quality", "Going to Sanctuary"}) {
            if (text.find(step) != std::string_view::npos) steps.emplace_back(step);
        }
    });
    // The event writes into the same list as the log lines, which fixes its place among them. The
    // comparison also fails if a step turns up twice.
    BootEvents::OnBootFinished().Subscribe(nullptr, [&](bool, int64_t) { steps.emplace_back("boot finished"); });
    Play("wait-view SanctuaryScreen");
    EXPECT_THAT(steps,
                ElementsAre("OnlineServicesManager ready", "boot finished", "Initialise START", "Initialise COMPLETE",
                            "Load into game", "Triggering quality", "Going to Sanctuary"));
}

TEST_F(Boot, ASlowDeviceGetsTheLevelBelowTheFirstThatFails) {
    const auto slowFrames = [] {
        // The driver's own step is a sixtieth of a second, so with 0.02 more a frame takes about
        // 36.7 ms. The check allows an average of 1/45 s, about 22.2 ms, so Medium fails and Low
        // is left.
        Clock::Advance(0.02);
        return Drive::Screen::Views() == std::vector<std::string>{"SanctuaryScreen"};
    };
    ASSERT_TRUE(GetDriver().StepUntil(slowFrames, 60));
    EXPECT_EQ(Quality(), "Low");

    // Choosing a level above the measured one brings up a warning. After Confirm the game boots
    // again, and it must keep Medium instead of falling back to the measured Low.
    Play(R"(trigger GoToSettings
            tap Tabs/Game
            tap ChooseGraphics
            tap Medium
            wait 0.5
            shot graphics.png
            tap Apply
            wait-view GraphicsWarningPopup
            wait 0.5
            shot graphics-warning.png
            language arabic
            wait 0.3
            shot graphics-warning-arabic.png
            language english
            tap Confirm
            wait-view SanctuaryScreen)");
    EXPECT_EQ(Quality(), "Medium");
    EXPECT_TRUE(GameContext::Instance()->OnlineServicesManager->Ready());
}

// Low asks for thirty frames a second, which the boot's steps and the loading screen's one-frame waits would each pay.
TEST_F(Boot, TheBootAndTheLoadingScreenComeAtSixtyFramesASecondAndTheHomeAtItsLevelsRate) {
    using namespace std::chrono_literals;
    std::set<std::chrono::microseconds> beforeTheHome;
    const auto slowFrames = [&] {
        Clock::Advance(0.02);
        const auto views = Drive::Screen::Views();
        // Frames count only while the target is already 30, that is with Low in force: before
        // that, an interval of a sixtieth would prove nothing.
        if (Frame::TargetFrameRate() == 30 && !views.empty() &&
            (views.back() == "BootScreen" || views.back() == "Loading"))
            beforeTheHome.insert(GameProcess::FrameInterval());
        return views == std::vector<std::string>{"SanctuaryScreen"};
    };
    ASSERT_TRUE(GetDriver().StepUntil(slowFrames, 60));
    EXPECT_EQ(Quality(), "Low");
    // The division is in whole microseconds: 16666 here and 33333 for the home. A single element
    // means that no recorded frame ran at another interval.
    EXPECT_THAT(beforeTheHome, ElementsAre(1000000us / 60));
    Play("wait-view SanctuaryScreen");
    EXPECT_EQ(GameProcess::FrameInterval(), 1000000us / 30);
}

TEST_F(Boot, ALevelWhoseFramesCanNoLongerAverageWithinTheTargetLosesWithoutDrawingTheRest) {
    bool sampling = false;
    int sampledFrames = 0;
    const Console::Listener listener([&](Console::Severity, std::string_view text) {
        if (text.find("Testing quality level") != std::string_view::npos) sampling = true;
        if (text.find("took a frame time") != std::string_view::npos) sampling = false;
    });
    // Each frame takes a fifteenth of a second: two of them, with the thirteen still to come at no less than a
    // sixtieth, add up to more than the fifteen frames' allowance of a forty-fifth each.
    const auto slowFrames = [&] {
        Clock::Advance(0.05);
        if (sampling) ++sampledFrames;
        return Drive::Screen::Views() == std::vector<std::string>{"SanctuaryScreen"};
    };
    // After one measured frame the least possible total is 1/15 + 14/60 = 0.3 s, still within
    // 15/45 = 0.333 s. After two it is 2/15 + 13/60 = 0.35 s, and the level has lost.
    ASSERT_TRUE(GetDriver().StepUntil(slowFrames, 60));
    EXPECT_EQ(Quality(), "Low");
    // One tested level shows that High is not tried once Medium has lost.
    EXPECT_EQ(Logged("Testing quality level"), 1);
    // Two frames beyond the two that settle it pass between the log lines, far fewer than a full
    // sample of fifteen.
    EXPECT_EQ(sampledFrames, 2 + 2);
}

// The check's frames run back to back, each counted for no less than the sixtieth of a second at which the main loop
// would have paced it: the level chosen is the one that paced frames of the same cost would choose.
TEST_F(Boot, TheCheckTimesItsFramesBackToBackAndChoosesTheLevelThatPacedFramesWould) {
    using namespace std::chrono_literals;
    struct Case {
        double medium, high;  // what each frame takes at that level, over the driver's sixtieth of a second
        const char* chosen;
    };
    // Added to 16.7 ms and held against 22.2 ms, 0.005 gives 21.7 and passes, 0.0055 stays a hair
    // under the limit, and 0.012 gives 28.7 and fails. The third case ends at Low although High
    // would pass, because Medium is tried first and its failure ends the check.
    const Case cases[] = {{0.005, 0.004, "High"}, {0.0055, 0.03, "Medium"}, {0.012, 0.004, "Low"}, {0.03, 0.03, "Low"}};
    Play("wait-view SanctuaryScreen");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Medium " << c.medium << ", High " << c.high);
        // A stored level would be kept by the next start, so it is deleted, and the deletion
        // saved, to have each case measured afresh.
        PlayerProfile::DeleteKey(PlayerPrefKeys::QUALITY_DEFAULT_LEVEL);
        PlayerProfile::Save();
        Play("restart");
        bool sampling = false;
        const Console::Listener listener([&](Console::Severity, std::string_view text) {
            if (text.find("Testing quality level") != std::string_view::npos) sampling = true;
            if (text.find("took a frame time") != std::string_view::npos) sampling = false;
        });
        std::map<bool, std::set<std::chrono::microseconds>> intervals;
        const auto frames = [&] {
            const auto* level =
                Ombrel::DeviceQualities::DeviceQualityManager::Instance()->GetDeviceQuality().CurrentQualitySetting();
            // The medium figure also stands for the time before a level is set and for Low.
            Clock::Advance(level && level->QualityName == "High" ? c.high : c.medium);
            const auto views = Drive::Screen::Views();
            // The home is left out because its pacing follows the rate of the level chosen.
            if (!views.empty() && views.back() != "SanctuaryScreen")
                intervals[sampling].insert(GameProcess::FrameInterval());
            return views == std::vector<std::string>{"SanctuaryScreen"};
        };
        ASSERT_TRUE(GetDriver().StepUntil(frames, 60));
        EXPECT_EQ(Quality(), c.chosen);
        EXPECT_EQ(PlayerProfile::GetString(PlayerPrefKeys::QUALITY_DEFAULT_LEVEL), c.chosen);
        // The key tells whether a sample was running: its frames are not paced at all, while those
        // around it keep to a sixtieth of a second.
        EXPECT_THAT(intervals[true], ElementsAre(0us));
        EXPECT_THAT(intervals[false], ElementsAre(1000000us / 60));
    }
}

// Paced, a frame takes its own cost or the pacing interval, whichever is longer, and the rule averages fifteen of them.
// Timed back to back, the sample must reach the same verdict from the costs alone, and stop early only where it loses.
TEST(QualitySample, ReachesTheVerdictOfFifteenPacedFramesFromTheirCostsAlone) {
    constexpr double Interval = 1.0 / 60;
    // Despite its name the constant is compared with seconds per frame: 1/45 s is the longest
    // average that still passes.
    constexpr float Longest = QualityEvaluationPopup::TARGET_FPS;
    const auto pacedLoses = [=](const std::vector<double>& costs) {
        double seconds = 0;
        for (const double cost : costs) seconds += std::max(cost, Interval);
        // The sum stays in double and becomes a float just for the comparison. The sequence of
        // 1/45 lies exactly on the limit, where a rounding error could tip the verdict.
        return static_cast<float>(seconds) / static_cast<float>(costs.size()) > Longest;
    };
    std::vector<std::vector<double>> sequences = {
        std::vector<double>(15, 0.006),     // well within, and under the interval: passes at the interval
        std::vector<double>(15, 1.0 / 45),  // exactly the longest average passes
        std::vector<double>(15, 0.03),      // loses
        {0.001, 0.04, 0.001, 0.04, 0.001, 0.04, 0.001, 0.04, 0.001, 0.04, 0.001, 0.04, 0.001, 0.04, 0.001},
        {0.3, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001, 0.001},
    };
    // Back to back these average 19.4 ms and would pass; paced they average 27.6 ms and lose.
    ASSERT_TRUE(pacedLoses(sequences[3]));
    // The fixed seed repeats the same costs in each run. They reach up to 0.045 s, about twice the
    // limit, so the paced averages scatter to both sides of it.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> cost(0, 0.045);
    for (int i = 0; i < 300; ++i) {
        // The new vector holds fifteen zeros and is filled before the next emplace_back, which may
        // move the storage and end the life of this reference.
        auto& costs = sequences.emplace_back(15);
        for (double& frame : costs) frame = cost(random);
    }
    for (const auto& costs : sequences) {
        SCOPED_TRACE(testing::Message() << "first cost " << costs[0] << ", second " << costs[1]);
        QualitySample sample(15, Interval, Longest);
        // With at(), a sample that asks for a sixteenth cost fails with an exception instead of
        // reading past the end.
        for (size_t i = 0; sample.WantsMore(); ++i) sample.Add(costs.at(i));
        const bool loses = sample.Average() > Longest;
        EXPECT_EQ(loses, pacedLoses(costs));
        // Stopping early is allowed for a losing sample alone. The sequence that starts with 0.3
        // is settled after one frame, as 0.3 + 14/60 is already 0.533 s against 0.333 s.
        if (!loses) EXPECT_EQ(sample.Frames(), 15);
    }
}

TEST_F(Boot, TenRebootsLeaveObjectsAndMemoryFlat) {
    std::vector<int> objects, routines;
    std::vector<size_t> bytes;
    // Round 1 is the baseline and round 11 the last, ten reboots apart. Both are odd and end on
    // Medium, so like is compared with like, and each level has been visited once before counting
    // begins.
    for (int i = 0; i < 12; ++i) {
        Play(
            fmt::format("wait-view SanctuaryScreen\ntrigger GoToSettings\ntap Tabs/Game\ntap ChooseGraphics\ntap "
                        "{}\ntap Apply\nwait 0.1\n"
                        "wait-view SanctuaryScreen\nwait 2",
                        i % 2 ? "Medium" : "Low"));
        // Pictures decoded ahead hold their pixels once done: count them all done, however slow the machine.
        while (Texture::DecodesRunning() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        objects.push_back(EngineObject::LiveCount());
        routines.push_back(static_cast<int>(Routines::Count()));
        // uordblks is the number of bytes the C allocator has handed out and not got back, so it
        // shows heap in use and not the size of the process.
        bytes.push_back(mallinfo2().uordblks);
    }
    EXPECT_EQ(objects.back(), objects[1]);
    EXPECT_LE(routines.back(), routines[1] + 2);
    EXPECT_LE(bytes.back(), bytes[1] + bytes[1] / 10);
}

TEST_F(Boot, ARebootRightAfterAnInboxRefreshGoesOnAFrameLater) {
    Play("wait-view SanctuaryScreen\nwait 2");
    ASSERT_EQ(GameContext::Instance()->InboxManager->RefreshMessages(false), nullptr) << "the boot's refresh is recent";
    // The reboot's steps run as far as their first wait when its view is entered.
    std::optional<bool> tutorialsAllowedOnEntry;
    const Tracked listener;
    FlowManager::Instance()->OnViewEnterEvent.Subscribe(
        &listener, [&](const Handle<UIView>&, const Handle<UIView>& view) {
            if (view && view->ViewName() == "RebootScreen") tutorialsAllowedOnEntry = NUFManager::AllowFrameUpdates();
        });
    // The flag serves as a marker. It is on again after the reboot, so finding it still off at the
    // entry shows that the step which sets it lies behind a wait, even when the inbox gives the
    // reboot nothing to wait for.
    NUFManager::SetAllowFrameUpdates(false);
    FlowManager::Instance()->Trigger("Reboot", std::make_shared<RebootScreen::EnterParams>(false, false));
    Play("wait 0.5\nwait-view SanctuaryScreen");
    ASSERT_TRUE(tutorialsAllowedOnEntry.has_value());
    EXPECT_FALSE(*tutorialsAllowedOnEntry);
    EXPECT_TRUE(NUFManager::AllowFrameUpdates());
}

TEST_F(Boot, ARebootLogsInAgainAndFetchesThePhotosOnlyWhenAskedTo) {
    struct Case {
        bool logout, reloadPhotoCache, newLogin, photosFetched;
    };
    Play("wait-view SanctuaryScreen\nwait 2");
    // Logout alone decides on a new login. The photos need both flags: asked for without a logout,
    // as in the third case, they are not fetched.
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, false, false},
                          Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "logout " << c.logout << ", photos " << c.reloadPhotoCache);
        const auto player = GameContext::Instance()->VOSKUser;
        // The log runs on through all the cases, so earlier fetches are taken off below.
        const int fetches = Logged("photo_feed/all complete");
        FlowManager::Instance()->Trigger("Reboot",
                                         std::make_shared<RebootScreen::EnterParams>(c.logout, c.reloadPhotoCache));
        Play("wait 0.5\nwait-view SanctuaryScreen\nwait 2");

        EXPECT_EQ(GameContext::Instance()->VOSKUser != player, c.newLogin);
        EXPECT_EQ(Logged("photo_feed/all complete") - fetches, c.photosFetched ? 1 : 0);
    }
}

TEST_F(Boot, ADamagedSaveBootsFromItsBackupAsTheSamePlayer) {
    Play("wait-view SanctuaryScreen\nrestart\nwait-view SanctuaryScreen");
    const int64_t player = PlayerID();
    // The game has to be closed first, or it could write its save over the damage. The next Play
    // starts a new one on the same folder.
    m_driver.reset();
    std::string save = Files::Read(m_folder / "CoreSave.sav").value();
    // XOR with a value other than zero changes the byte whatever it was, and the file keeps its
    // length, so nothing but its contents gives the damage away.
    save[save.size() / 2] ^= 0x55;
    Files::Write(m_folder / "CoreSave.sav", save);

    Play("allow \"[KVS]\"\nwait-view SanctuaryScreen");

    EXPECT_EQ(PlayerID(), player);
    EXPECT_GT(Logged("[KVS]"), 0);
}

TEST_F(Boot, ABrokenBundleStopsItBehindAMessage) {
    const Files::Path content = m_folder / "content";
    // The damage is done to a copy in the test's own folder, which leaves the real content folder
    // as it is.
    std::filesystem::copy(Files::ContentFolder(), content, std::filesystem::copy_options::recursive);
    Files::Write(content / "AssetBundles/props", "scratched to bits");
    const ContentFolderScope broken(content);

    // "undle" matches Bundle as well as bundle. Continue must not let the boot go past the damage:
    // five seconds later its screen is still the only view.
    Play("allow \"undle\"\nwait-view RetryPopup\nexpect \"files are damaged\"\ntap Continue\nwait 5");

    EXPECT_THAT(Drive::Screen::Views(), ElementsAre("BootScreen"));
    Logged("undle");
}

TEST_F(Boot, TheStringsOfTheBundlesStandBeforeThoseBuiltIn) {
    using Ombrel::Localisation::Definitions::StringTableData;
    const Files::Path content = m_folder / "content";
    std::filesystem::copy(Files::ContentFolder(), content, std::filesystem::copy_options::recursive);
    StringTableData builtIn =
        StringTableData::Decode(Files::Read(content / "BaseLocalisation/strings_english").value());
    for (auto& entry : builtIn.Strings) {
        if (entry.Key == "frame.rooms") entry.Value = "Built in";
    }
    // The built-in table now says "Built in" where the bundle's says "Rooms", so the text on the
    // screen tells which of the two was used.
    Files::Write(content / "BaseLocalisation/strings_english", builtIn.Encode());
    const ContentFolderScope older(content);

    Play("wait-view SanctuaryScreen\nexpect \"Rooms\"\nexpect-not \"Built in\"");
}

TEST_F(Boot, ATooOldVersionEndsAtTheUpgradePopupUnderItsAlert) {
    Files::Write(m_folder / "server/backend.json", R"({"minimum_version": "9.0"})");

    // The back key must not get rid of the popup, hence the second look for "Update" after it.
    Play("wait 20\nexpect \"Update\"\nshot upgrade.png\nback\nwait 1\nexpect \"Update\"");

    EXPECT_THAT(Drive::Screen::Views(), ElementsAre("BootScreen", "ForceUpgradePopup"));
}

TEST_F(Boot, AVersionThatBecomesTooOldDuringPlayIsFoundOutByTheNextCheck) {
    Play("wait-view SanctuaryScreen\npause\nresume\nwait 1");
    EXPECT_EQ(Logged("Checking for Force Upgrade complete"), 1);

    Files::Write(m_folder / "server/backend.json", R"({"minimum_version": "9.0"})");
    // The server is restarted to pick up the new minimum. No pause follows this time, so the check
    // has to come round by itself within the 122 seconds.
    Play("server stop\nserver start\nwait 122\nexpect \"Update\"");

    EXPECT_THAT(Drive::Screen::Views(), ElementsAre("SanctuaryScreen", "ForceUpgradePopup"));
}

TEST_F(Boot, AnUpgradeCheckThatThrowsDoesNotHoldUpTheNextOne) {
    Play("wait-view SanctuaryScreen");
    const int handshakesAtStart = Logged("Attempt #1 for /handshake");
    bool thrown = false;
    const Console::Listener failOnce([&](Console::Severity, std::string_view text) {
        // Throwing from the listener makes the exception come out of the logging call in the
        // middle of the check. The exchange is reached by matching lines alone and sets the flag
        // at once, so the first handshake fails and later ones go through.
        if (text.find("for /handshake") != std::string_view::npos && !std::exchange(thrown, true)) {
            throw std::runtime_error("The handshake could not be built");
        }
    });
    Play("allow \"could not be built\"\npause\nresume\nwait 1\npause\nresume\nwait 1");

    EXPECT_EQ(Logged("could not be built (in ForceUpgradeChecker"), 1);
    // The boot has made handshakes of its own, so they are taken off. Both attempts since then are
    // logged, but the one that threw does not reach the line for a completed check.
    EXPECT_EQ(Logged("Attempt #1 for /handshake") - handshakesAtStart, 2);
    EXPECT_EQ(Logged("Checking for Force Upgrade complete"), 1);
}

TEST_F(Boot, ASignInThatNeverAnswersOnlyDelaysIt) {
    // Neither method calls its Answer, so the boot must rely on its own time limits. It runs into
    // one for each of the two calls, and the script's wait is stretched to 90 seconds to outlast
    // them.
    struct Silent : Device::IGamesService {
        void SignIn(bool, Answer) override {}
        void AuthenticateLocalUser(Answer) override {}
    };
    Device::IGamesService::Replace(std::make_unique<Silent>());
    Play("wait-view SanctuaryScreen 90");
    EXPECT_EQ(Logged("did not answer"), 2);
}

TEST_F(Boot, OnlyTheFirstSignInOnADeviceIsInteractiveAndWaitedFor) {
    struct Scripted : Device::IGamesService {
        // Ownership of the service passes to Replace, so it records through references to the
        // test's variables. The answer kept in pending can then be given from outside, at a moment
        // the test picks.
        Scripted(std::vector<std::string>& calls, Answer& pending) : calls(calls), pending(pending) {}
        void SignIn(bool silent, Answer answer) override {
            calls.emplace_back(silent ? "silent" : "interactive");
            pending = std::move(answer);
        }
        void AuthenticateLocalUser(Answer answer) override {
            calls.emplace_back("local user");
            answer(true, "");
        }
        std::vector<std::string>& calls;
        Answer& pending;
    };
    std::vector<std::string> calls;
    Device::IGamesService::Answer pending;
    Device::IGamesService::Replace(std::make_unique<Scripted>(calls, pending));

    // The player closes the platform's sign-in: the boot waits for that, and goes on without it.
    ASSERT_TRUE(GetDriver().StepUntil([&] { return !calls.empty(); }, 30));
    Play("wait 2");
    EXPECT_THAT(calls, ElementsAre("interactive"));
    pending(false, "The player closed the sign-in");
    Play("wait-view SanctuaryScreen");
    EXPECT_THAT(calls, ElementsAre("interactive", "local user"));
    // The key records success alone. The next sign-in is silent although this one was refused, so
    // silence does not depend on the key.
    EXPECT_EQ(Preferences::GetInt(PlatformServices::HAS_SIGNED_IN_KEY), 0);

    // The next sign-in is silent, and the local user is asked for without waiting for its answer.
    calls.clear();
    CoroutineManager::Instance()->StartRoutine(PlatformServices::Instance()->Login());
    Play("wait 0.1");
    EXPECT_THAT(calls, ElementsAre("silent", "local user"));
    // The answer arrives after the local user was asked for and must still be recorded.
    pending(true, "");
    EXPECT_EQ(Preferences::GetInt(PlatformServices::HAS_SIGNED_IN_KEY), 1);
}

TEST_F(Boot, ASilentABServiceIsGivenUpAfterTenSeconds) {
    const Server::LocalServer server({.dataDir = m_folder / "server",
                                      .clock = [] { return StartTime; },
                                      .quietNewPlayers = true,
                                      .consentUserActionType = "opt_out"});
    BackEndRelay backEnd(server);
    // One request is held back and the others reach the local server, so the boot has nothing else
    // to wait for.
    backEnd.relay.Otherwise([&](const Server::RawRequest& request) {
        return request.target.find("ab_tests") != std::string::npos ? backEnd.relay.Stall() : backEnd.Forward(request);
    });
    m_options.launch.connection = backEnd.WriteConnectionFile(m_folder / "connection.json");

    // The stalled request outlasts the game's ten seconds by any clock: a busy machine may take longer than the
    // request's own limit to play them.
    GetDriver();
    ASSERT_TRUE(Ombrel::Solvane::SolvaneManager::Instance());
    Ombrel::Solvane::SolvaneManager::Instance()->SetRequestTimeout(3600);
    ASSERT_TRUE(GetDriver().StepUntil([this] { return Logged("Remote config request sent") > 0; }, 10));
    ASSERT_TRUE(GetDriver().StepUntil([this] { return Logged("ab_tests/v1/get (Timeout: 3600s)") > 0; }, 10));
    // The jump of 9.8 s and the short wait stay just below the ten-second limit; the 0.2 s added
    // next takes the clock past it.
    Clock::Advance(9.8);
    Play("wait 0.05");
    EXPECT_FALSE(GameContext::Instance()->RemoteConfigManager->Complete());
    Clock::Advance(0.2);
    Play("wait-view SanctuaryScreen");
    EXPECT_EQ(Logged("RemoteConfig request timed out"), 1);
    // A single request shows that giving up is not followed by another attempt.
    EXPECT_EQ(backEnd.relay.Requests("/ab_tests/v1/get").size(), 1u);
    // The server and the relay are locals and go before the fixture's driver, so the game is
    // closed here while both still stand.
    m_driver.reset();
}

TEST_F(Boot, AGameQuitInFrontKeepsItsSessionAndAsksForItsConfigWithIt) {
    Play("wait-view SanctuaryScreen");
    const auto& first = Ombrel::Analytics::Analytics::Instance()->Session();
    const auto cohort = first.CohortDate();
    ASSERT_TRUE(cohort);
    // The id and the date are copied because first refers to the session of a game that the
    // restart does away with.
    const std::string id = first.SessionId();
    // The cohort's own date is written into the expected text, so a request made with the time of
    // asking, 300 seconds later, would not match.
    const std::string stored = fmt::format("RetentionDay: 1 CohortEpoch: {}", cohort->ToUnixSeconds());
    const int before = Logged(stored);

    // Minutes on, the window is closed while in front and the game started again at once: the session goes on, and
    // the remote config is asked with its figures, not with the time of asking.
    Clock::Advance(300);
    Play("restart\nwait-view SanctuaryScreen");
    const auto& session = Ombrel::Analytics::Analytics::Instance()->Session();
    EXPECT_EQ(session.SessionId(), id);
    EXPECT_EQ(session.TotalSessions(), 1);
    EXPECT_EQ(session.CohortDate(), cohort);
    EXPECT_EQ(Logged(stored), before + 1);
}

TEST_F(Boot, AnOrdinaryStartWarnsOfNothing) {
    Play("wait-view SanctuaryScreen\nwait 1\nrestart");
    std::vector<std::string> warnings;
    // The listener joins only after the restart, so it hears a returning player's start and not
    // the very first one.
    const Console::Listener listener([&](Console::Severity severity, std::string_view text) {
        if (severity != Console::Severity::Info) warnings.emplace_back(text);
    });
    Play("wait-view SanctuaryScreen\nwait 1");
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(Boot, ReadFromTheRightTheLoadingBarFillsFromTheRight) {
    Play("wait-view SanctuaryScreen");
    const auto root = Build("{components: [Canvas], children: [{name: Splash, prefab: boot/BootSplash}]}");
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        // A negative x scale mirrors the bar. The prefab is built once, so it has to follow each
        // change of language while it stands.
        EXPECT_EQ(root->FindAll("Bar").at(0)->WorldScale().x < 0, language == "arabic") << language;
    }
    Play("language english");
}

TEST_F(Boot, ASecondCopyOnTheSameFolderIsRefused) {
    GetDriver();
    // The same launch options mean the same folder. The constructor itself has to throw, so no
    // second game is left behind to close.
    EXPECT_THAT([&] { GameProcess second(m_options.launch); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

TEST_F(Boot, ATriggerThatLeadsNowhereIsReportedWithItsTrail) {
    Play("wait-view SanctuaryScreen");
    // Logged right before the trigger, this line would show up in the report if plain information
    // were kept in the trail along with the warnings.
    Console::Info("A plain line leaves no trail");
    Play("trigger GoToTheVet");
    EXPECT_THAT(Files::Read(m_folder / "crash-reports.log").value(),
                testing::AllOf(HasSubstr("Trigger not consumed: GoToTheVet"), HasSubstr("Solvane ID: 1"),
                               HasSubstr("Current view: SanctuaryScreen"), HasSubstr("Warning: [Flow]<"),
                               Not(HasSubstr("A plain line"))));
}

}  // namespace
