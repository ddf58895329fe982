/*
 * Drives the running game through its HUD and checks the counters, the parts that a state switches
 * on, the fades, the photo toggle, the energy timer, the flying currency icons and the options
 * popup. The three fixtures build on HudTest, so a test begins at rest on the home screen. Tests
 * change the server's data through the Admin helpers or call the HUD directly, let the game run
 * with Play or StepUntil, and then read texts, positions and opacity from the scene. The length of
 * a wait matters: some checks must fall in the middle of an animation and others after its end.
 */
#include "HudTest.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/net/Http.h"
#include "game/app/input/EnableInputScope.h"
#include "game/hud/DynamicOptionsPopup.h"
#include "game/hud/energy/EnergyFullNotification.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FramePhotoToggle.h"
#include "game/hud/helpers/Utils.h"
#include "game/tutorial/NUFManager.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

class HudFrame : public HudTest {
protected:
    // Reads the part's own switch and leaves its parents out, so a part counts as shown even
    // inside a hidden group.
    static bool Shows(FramePart part) { return Hud().Part(part)->IsActiveSelf(); }
    // Alpha of the whole HUD: 0 once it has faded out, 1 once it is fully back.
    static float Opacity() { return Within(Hud().Object(), "Hud").GetComponent<CanvasGroup>()->Alpha(); }
};

TEST_F(HudFrame, CountersStandStillWhilePausedOrHeldByTheTutorial) {
    SetWallet(R"("Soft": 1250, "Premium": 0)");
    EXPECT_EQ(HudText("Coins/Row/Amount"), "1,250");
    EXPECT_EQ(HudText("Gems/Row/Amount"), "0");

    // Two separate holds are tried in turn. The pause covers the moment when the wallet drops to
    // 7, and the tutorial's hold covers the refresh that is asked for directly. No frame is played
    // between them, so the old 1,250 also shows that lifting the pause does not redraw the
    // counters by itself.
    Hud().SetPauseCurrencyRefresh(true);
    SetWallet(R"("Soft": 7)");
    Hud().SetPauseCurrencyRefresh(false);
    NUFManager::SetAllowFrameUpdates(false);
    Hud().RefreshCurrencies();
    EXPECT_EQ(HudText("Coins/Row/Amount"), "1,250");

    // The hold is static and must be given back, or later refreshes would stay blocked too.
    NUFManager::SetAllowFrameUpdates(true);
    Hud().RefreshCurrencies();
    EXPECT_EQ(HudText("Coins/Row/Amount"), "7");
}

TEST_F(HudFrame, AStateSwitchesItsPartsAndTheWayHomeDisplacesTheStore) {
    using enum FramePart;
    // A default state still leaves the counters, their button and the right side on.
    FrameState().RefreshNavigation();
    for (const FramePart part : {AllCountersGroup, CurrencyBar, CurrencyButton, RightComponents}) {
        EXPECT_TRUE(Shows(part)) << EnumName(part);
    }
    for (const FramePart part : {TopBar, BottomBar, StoreButton, HomeButton, SettingsButton, EnergyPhotoCounter}) {
        EXPECT_FALSE(Shows(part)) << EnumName(part);
    }

    // Each state is a complete description: a field left out takes its default and is not carried
    // over from the state before.
    FrameState{.StoreButtonActive = true}.RefreshNavigation();
    EXPECT_TRUE(Shows(StoreButton));
    // Both flags are set here, and the home button wins the place.
    FrameState{.StoreButtonActive = true, .HomeButtonActive = true}.RefreshNavigation();
    EXPECT_FALSE(Shows(StoreButton));
    EXPECT_TRUE(Shows(HomeButton));
}

TEST_F(HudFrame, LeavesForAChangeOfScreenAndComesBackEvenIfItWasStillArriving) {
    Play("wait 1");
    // Hides the HUD and calls it back. Only 0.1 s of the return has played when the outro begins,
    // so the outro has to break into an intro that is under way.
    Hud().EnableScreenSaver(true);
    Play("wait 1");
    Hud().EnableScreenSaver(false);
    Play("wait 0.1");

    Hud().PlayOutroAnim();
    FlowManager::Instance()->Trigger("GoToSanctuary");
    // An assertion, because coming back proves nothing unless the HUD was really gone first.
    ASSERT_TRUE(GetDriver().StepUntil([] { return Opacity() == 0; }, 1));

    Play("wait 1");
    EXPECT_EQ(Opacity(), 1);
    // A flag left set by the interrupted intro would show here, as would input that was never
    // switched on again.
    EXPECT_FALSE(Hud().OutroAnimPlaying() || Hud().IntroAnimPlaying());
    EXPECT_TRUE(EnableInputScope::EvaluateCurrentInputState());
}

// Only the counters draw over a popup: its title and cross stand below them, in the room the bar leaves beneath them,
// so that a popup as tall as the settings keeps its full size.
TEST_F(HudFrame, APopupStandsClearOfTheCountersAtItsFullSizeOnEveryShapeOfScreen) {
    // A wide phone (about 2.17:1), a tablet (4:3) and an ultra-wide screen (about 2.37:1).
    for (const char* size : {"1624x750", "1024x768", "2560x1080"}) {
        Play(fmt::format("resize {}\nwait 0.5\ntap Settings\nwait-view SettingsPopup\nwait 1", size));
        const SceneObject& popup = FlowManager::Instance()->GetTopMostPopup()->Object();
        const Rect counters = RectTransform::Of(*Hud().Part(FramePart::AllCountersGroup)).ScreenRect();
        for (const char* part : {"SafeArea/Window/Title", "SafeArea/Window/Close"}) {
            const Rect rect = RectTransform::Of(Within(popup, part)).ScreenRect();
            // Screen y grows upwards, so the upper edge of the part must not pass the lower edge
            // of the counters. The 1 allows for rounding.
            EXPECT_LE(rect.y + rect.height, counters.y + 1) << part << " at " << size;
        }
        // Shrinking the popup would also clear the counters, so the scale has to be checked as
        // well.
        EXPECT_EQ(Within(popup, "SafeArea").LocalScale().x, 1.0f) << size;
        // Closes the popup, so that the next size opens and lays out a new one.
        Play("back\nwait-view SanctuaryScreen");
    }
}

TEST_F(HudFrame, AManualOutroKeepsItAwayAndLeavesThePopupOpen) {
    Play("resize 1624x750\nwait 0.5\ntap Settings\nwait-view SettingsPopup\nwait 1");
    const SceneObject& popup = FlowManager::Instance()->GetTopMostPopup()->Object();
    // Measures anew on each call, since the popup moves while the HUD is away.
    const auto top = [&] { return RectTransform::Of(Within(popup, "SafeArea/Window/Title")).ScreenRect().y; };
    const float beneathTheBar = top();

    Hud().PlayOutroAnimManual();
    // Far longer than a fade. Without a change of screen nothing calls the HUD back after a manual
    // outro, so it must still be gone.
    Play("wait 2");
    EXPECT_EQ(Opacity(), 0);
    EXPECT_FALSE(Hud().OutroAnimPlaying());
    EXPECT_GT(top(), beneathTheBar + 20) << "the popup takes back the room that the bar left";

    Hud().PlayIntroAnimManual();
    Play("wait 1\nwait-view SettingsPopup");
    EXPECT_EQ(Opacity(), 1);
    // The popup returns to the very height it had, so leaving and coming back adds no drift.
    EXPECT_FLOAT_EQ(top(), beneathTheBar);
}

TEST_F(HudFrame, ThePhotoToggleJumpsIntoPlaceAtFirstAndGlidesAfterwards) {
    const auto toggle = Hud().CustomizePhotoToggle();
    const RectTransform& rect = RectTransform::Of(Within(toggle->Object(), "Switch"));
    const SceneObject& camera = Within(toggle->Object(), "ToCamera");

    toggle->SetState(PhotoToggleState::Carousel);
    // Read without playing a frame: the first state must already have put the switch in its place.
    // A glide would give a value from somewhere on the way, and the comparisons below would lose
    // their footing.
    const float upper = rect.AnchorMin().y;
    EXPECT_TRUE(camera.IsActiveSelf());

    toggle->AllowPhotoButton(false);
    toggle->SetState(PhotoToggleState::Customize);
    EXPECT_FALSE(camera.IsActiveSelf());
    // The second change has started a glide, but no frame has run yet, so the switch has not
    // moved. The camera, by contrast, goes at once.
    EXPECT_EQ(rect.AnchorMin().y, upper);
    Play("wait 1.1");
    EXPECT_LT(rect.AnchorMin().y, upper);
}

TEST_F(HudFrame, EnergyCountsDownAndComesBackWithoutTheServer) {
    // With full energy there is no countdown to show.
    Play("expect-not \"3m\"");
    Admin("debug_energy/update", R"({"energy_increment": -2})");
    // From here on the client has only its own clock. Ten less two leaves 8, and a unit takes 240
    // s, so about two seconds later the timer reads 3m 5x s; the text is matched up to its first
    // digit of seconds.
    Play("server stop\nwait 2\nexpect \"8/10\"\nexpect \"3m 5\"");

    // One unit's time for each advance: 8 becomes 9, then 10.
    Play("advance 240\nwait 0.1");
    EXPECT_EQ(HudText("PhotoEnergy/Row/Amount"), "9/10");
    Play("advance 240\nwait 0.1");
    EXPECT_EQ(HudText("PhotoEnergy/Row/Amount"), "10/10");
    EXPECT_FALSE(Within(Hud().Object(), "Time").IsActiveInHierarchy());
    // With the server stopped, a request still waiting would mean that the client had asked it for
    // the new amount.
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HudFrame, TheEnergyNotificationIsDueWhenTheLastUnitIs) {
    // The smallest notification that can be prepared; only the energy type bears on the result.
    // The leading :: on that method's return type is needed because the method has the same name
    // as the enum and hides it inside the struct.
    struct PhotoEnergyFull : EnergyFullNotification {
        int NotificationId() const override { return 7; }
        std::string TitleKey() const override { return "core.ok"; }
        std::string DescriptionKey() const override { return "core.ok"; }
        ::EnergyType EnergyType() const override { return EnergyType::Photo; }
    } notification;
    notification.Prepare();
    EXPECT_FALSE(notification.ShouldShow());

    Admin("debug_energy/update", R"({"energy_increment": -3})");
    Play("advance 100");
    notification.Prepare();
    ASSERT_TRUE(notification.ShouldShow());
    // Three missing units take 3 * 240 = 720 s, of which 100 have passed, so 620 s remain. The 2 s
    // cover the time spent running the commands.
    EXPECT_NEAR((notification.NotificationTimeUTC() - DateTime::UtcNow()).TotalSeconds(), 3 * 240 - 100, 2);
}

class FlyUp : public HudTest {
protected:
    static CurrencyFlyUpComponent& Flights() { return *Hud().CurrencyFlyUpComponent(); }

    // Skips children that are switched off, so an icon that is kept but not flying is not counted.
    static std::vector<Vec2> IconsInFlight() {
        std::vector<Vec2> positions;
        for (const auto& icon : Flights().Object().Children()) {
            if (icon->IsActiveSelf()) positions.emplace_back(icon->Position());
        }
        return positions;
    }

    // The callback only counts, which lets a test tell a missing report from a repeated one.
    void Launch(std::map<CurrencyType, CurrencyFlyUpComponent::EnterParams::Payout> payouts) {
        Flights().LaunchCurrencies({.Payouts = std::move(payouts), .Callback = [this] { ++m_callbacks; }});
    }
    // Gives up at the limit and returns false, so a flight that hangs fails the test and does not
    // block it.
    bool Finishes() {
        return GetDriver().StepUntil([] { return !Flights().CurrencyAnimationInProgress(); }, 6);
    }

    int m_callbacks = 0;
};

TEST_F(FlyUp, AnyAmountFliesTheSameIconsAndTheCounterEndsOnTheWallet) {
    int coins = Hud().DisplayedAmount(CurrencyType::Soft);
    for (const int reward : {1, 1000}) {
        // Set before the wallet grows, so the counter cannot jump ahead of the icons. The test
        // never lifts the pause itself, yet the counter must end on the new balance.
        Hud().SetPauseCurrencyRefresh(true);
        SetWallet(fmt::format(R"("Soft": {})", coins + reward));
        Launch({{CurrencyType::Soft, {reward, {{600, 300}}}}});
        Play("wait 0.7");
        // Ten icons for a reward of 1 as well as for 1000.
        EXPECT_EQ(IconsInFlight().size(), 10u);
        EXPECT_EQ(Hud().DisplayedAmount(CurrencyType::Soft), coins) << "nothing has landed yet";

        ASSERT_TRUE(Finishes());
        coins += reward;
        EXPECT_EQ(Hud().DisplayedAmount(CurrencyType::Soft), coins);
        EXPECT_TRUE(IconsInFlight().empty());
    }
    EXPECT_EQ(m_callbacks, 2);
}

TEST_F(FlyUp, IconsTakeTheStartPositionsInTurn) {
    const Vec2 starts[] = {{200, 300}, {900, 100}};
    Launch({{CurrencyType::PhotoEnergy, {3, {starts[0], starts[1]}}}});
    // No frame has run since the launch, so the icons still lie on their starting points.
    const auto icons = IconsInFlight();
    ASSERT_EQ(icons.size(), 5u);
    // Five icons over two starts: 0, 2 and 4 lie on the first, 1 and 3 on the second.
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_LT(glm::distance(icons[i], starts[i % 2]), 0.1f) << i;
}

TEST_F(FlyUp, AlwaysEnds) {
    Launch({{CurrencyType::Soft, {0}}});
    EXPECT_TRUE(Finishes()) << "nothing to pay";
    Launch({{CurrencyType::BreedingCurrency, {2}}, {CurrencyType::Premium, {2, {}}}});
    EXPECT_TRUE(Finishes()) << "no icons, and nowhere to start";
    Launch({{CurrencyType::UserExperience, {5}}});
    EXPECT_TRUE(Finishes()) << "nothing to count";
    EXPECT_EQ(m_callbacks, 3);

    Launch({{CurrencyType::Soft, {5}}, {CurrencyType::CatXP, {5}}});
    Play("wait 0.5");
    // Begins half a second into the flight before it. The two launches together add one callback,
    // taking the count from 3 to 4.
    Launch({{CurrencyType::Soft, {5}}});
    EXPECT_TRUE(Finishes()) << "launched over another";
    EXPECT_EQ(m_callbacks, 4);

    Launch({{CurrencyType::Soft, {5}}});
    // Dropping the callback must not stop the flight; it still ends, and the count stays at 4.
    Flights().ClearCallback();
    EXPECT_TRUE(Finishes());
    EXPECT_EQ(m_callbacks, 4);
}

class OptionPopup : public HudTest {
protected:
    /// The texts are keys.
    void Ask() {
        // Makes a button that adds its mark and 1 or 0 to the answers, so a chosen centre button
        // adds "C1 ". The callback also checks that the popup has already left the stack when it
        // runs.
        const auto button = [this](std::string label, char mark) {
            return DynamicOptionsPopup::EnterParams::Button{
                std::move(label), [this, mark](bool chosen) {
                    EXPECT_FALSE(FlowManager::Instance()->GetTopMostPopup());
                    m_answers += fmt::format("{}{:d} ", mark, chosen);
                }};
        };
        const auto question = std::make_shared<DynamicOptionsPopup::EnterParams>();
        question->TitleKey = "core.android_exit_title";
        question->LeftButton = button("", 'L');
        question->RightButton = button("core.retry", 'R');
        question->CentreButton = button("core.continue", 'C');
        // One test asks several times, and answers from an earlier round would spoil the
        // comparison.
        m_answers.clear();
        FlowManager::Instance()->Trigger("DynamicOptionsPopup", question);
        Play("wait-view DynamicOptionsPopup");
    }

    std::string m_answers;
};

TEST_F(OptionPopup, ClosesAndThenTellsEveryButtonWhetherItWasChosen) {
    // The expected text holds all three answers in the order left, right, centre. Going back
    // chooses none, yet each button still hears about it.
    for (const auto& [action, answers] :
         {std::pair{"tap \"Continue\"", "L0 R0 C1 "}, {"tap \"No\"", "L1 R0 C0 "}, {"back", "L0 R0 C0 "}}) {
        Ask();
        Play(fmt::format("{}\nwait-view SanctuaryScreen", action));
        EXPECT_EQ(m_answers, answers);
    }
}

}  // namespace
