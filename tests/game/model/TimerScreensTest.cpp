/*
 * Plays the energy refill and the timer skip in the running game and checks what is shown, what it
 * costs and which requests reach the server. The refill tests set wallet and energy by admin
 * commands, open the popup and watch the HUD catch up. The skip tests hold a rewarded video until
 * they end it themselves, and script the server's reply, with the new end of the timer, before the
 * request goes out. Prices come from the game's tables or from small ones that SetTable puts in
 * their place on the client.
 */
#include <gmock/gmock.h>

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Scenes.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/energy/RefillEnergyPopup.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/timers/SkipTimerUI.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/advertising/SkipConfirmationIVIPopup.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/ServerTime.h"
#include "game/model/TimerUI.h"
#include "game/progression/missions/MissionManager.h"
#include "game/tutorial/NUFManager.h"
#include "support/HeldVideos.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RefillEnergy : public PlayerScreensTest {
protected:
    void OpenWithTwoOfTen(int gems) {
        Play(fmt::format(R"(admin POST debug_wallet {{"Premium":{}}})", gems));
        Play(R"(admin POST debug_energy/update {"energy_increment":-8})");
        Open<RefillEnergyParams>("RefillEnergy", "RefillEnergyPopup", EnergyType::Photo);
    }

    // The server counts the period by its own table, and the client by this one: only the start of the period is
    // shared.
    void OpenWithThreeOfFiveAHundredSecondsIn() {
        SetTable("energy_def", R"([{"energy_type": "Photo", "max": 5, "charge_time_secs_short": 600,
                                "energy_per_charge_period": 1, "pc_cost_per_energy": 5},
                               {"energy_type": "Breeding", "max": 3}])");
        // Seven of the server's ten are taken, which leaves 3 of the client's 5. The cooldown set
        // here puts the start of the period 100 seconds back, so 500 of the client's 600 seconds
        // remain.
        Play(R"(admin POST debug_energy/update {"energy_increment":-7}
            admin POST debug_energy/set_cooldown {"energy_type":"Photo","time_to_recharge":140})");
        Open<RefillEnergyParams>("RefillEnergy", "RefillEnergyPopup", EnergyType::Photo);
    }
};

TEST_F(RefillEnergy, EightAtFiveEachCostFortyAndWithLessNothingIsSent) {
    SetTable("energy_def", R"([{"energy_type": "Photo", "max": 10, "charge_time_secs_short": 600,
                                "energy_per_charge_period": 1, "pc_cost_per_energy": 5},
                               {"energy_type": "Breeding", "max": 3}])");
    // Eight units at 5 gems are 40, one more than the wallet holds, so the client has to stop
    // before any request.
    OpenWithTwoOfTen(39);
    Play(R"(expect "40"
            tap Refill
            wait-view NotEnoughCurrencyPopup
            expect "This costs 40 gems"
            wait 0.4)");
    ShootInEveryLanguage("not-enough-gems");
    EXPECT_THAT(m_gameServer.Requests("/energy"), IsEmpty());
}

TEST_F(RefillEnergy, ThreeOfFiveAHundredSecondsIntoTenMinutesAreFullInEighteenAndAThird) {
    OpenWithThreeOfFiveAHundredSecondsIn();
    Play(R"(expect "3/5"
            expect "8m 20s"
            expect "10")");
    const auto& photo = *VOSKUser::Current()->Energy().GetEnergyState(EnergyType::Photo);
    EXPECT_NEAR(photo.GetTimeTillNextEnergyEarned().TotalSeconds(), 500, 1);
    // The fifth unit needs a whole period more than the fourth: 500 + 600 = 1100 seconds.
    EXPECT_NEAR(photo.GetTimeTillEnergyFull().TotalSeconds(), 1100, 1);
    ShootInEveryLanguage("refill-three-of-five");
}

// The price is for the units missing now: one fewer once the next has come.
TEST_F(RefillEnergy, FollowsEachUnitThatRechargesAndAMessageThatFillsIt) {
    OpenWithThreeOfFiveAHundredSecondsIn();
    // Compares whole texts: expect is content with part of one, as with "Next in 9m 5" below, and
    // would find "5" in "4/5".
    const auto shows = [popup = FlowManager::Instance()->CurrentView()](std::string_view wanted) {
        const auto texts = popup->GetComponentsInChildren<TextGraphic>();
        return std::ranges::any_of(texts, [&](const auto& text) { return text->Text() == wanted; });
    };
    // About five seconds before the next unit two are missing and cost 10; shortly after it one is
    // missing and costs 5.
    Play(R"(wait 495
            expect "3/5")");
    EXPECT_TRUE(shows("10"));
    Play(R"(wait 7
            expect "4/5"
            expect "Next in 9m 5")");
    EXPECT_TRUE(shows("5"));
    EXPECT_FALSE(shows("10"));
    Play(R"(admin POST debug_energy/update {"energy_increment":5}
            expect "Fully charged")");
}

TEST_F(RefillEnergy, ClosesNothingElseIfThePlayerLeftDuringTheFlight) {
    // With the game's own table the eight units take all 16 gems, which the balance of 0 confirms.
    OpenWithTwoOfTen(16);
    // The player goes to the settings while the bought energy still flies to the HUD. Six seconds
    // let the flight end, which must neither close the settings nor leave the currency refresh
    // paused.
    Play(R"(tap Refill
            expect "Fully charged"
            back
            wait-view SanctuaryScreen
            trigger GoToSettings
            wait 6
            wait-view SettingsPopup 0.1)");
    EXPECT_EQ(Balance(CurrencyType::Premium), 0);
    EXPECT_FALSE(AGameView::Frame()->PauseCurrencyRefresh());
}

TEST_F(RefillEnergy, TheHudNeverCountsPastWhatWasBought) {
    OpenWithTwoOfTen(16);
    Play(R"(tap Refill
            expect "Fully charged"
            back)");
    const auto counter = AGameView::Frame()->PhotoEnergyDisplay();
    // Ten looks over four seconds catch a count that goes beyond ten only for a moment.
    for (int step = 0; step < 10; ++step) {
        Play("wait 0.4");
        const auto texts = counter->GetComponentsInChildren<TextGraphic>();
        EXPECT_TRUE(std::ranges::any_of(texts, [](const auto& text) { return text->Text() == "10/10"; })) << step;
    }
}

TEST_F(RefillEnergy, TheHudCatchesUpWithAWalletThatChangedDuringTheFlight) {
    OpenWithTwoOfTen(16);
    Play(R"(tap Refill
            expect "Fully charged"
            admin POST debug_wallet {"Soft":777}
            wait-view SanctuaryScreen 8)");
    // The 777 came while the flight was on, so the HUD has to show it once that is over.
    EXPECT_EQ(AGameView::Frame()->DisplayedAmount(CurrencyType::Soft), 777);
}

/// Stands in for the player who watches a video, or gives up on it.
std::shared_ptr<HeldVideos> Videos() {
    return std::make_shared<HeldVideos>(std::set<std::string>{"ivi_breeding_skip"});
}

class SkipTimer : public PlayerScreensTest {
protected:
    void OpenWith(int secondsLeft, SkipTimerTypes type = SkipTimerTypes::Breeding) {
        m_end = Utils::GetServerTime().AddSeconds(secondsLeft);
        Open<SkipConfirmationParams>("GoToSkipConfirmation", "SkipConfirmationIVIPopup",
                                     SkippableTimer{type, m_end, 7});
    }

    void AnswerSkip(int secondsTakenOff) {
        // The end moves on with each answer, so reductions add up: 80,000 seconds less 3600, 7200
        // and 3600 leave 65,600.
        m_end = m_end.AddSeconds(-secondsTakenOff);
        const Json::Object skip{{"skip_type", 0}, {"end_time_stamp", m_end.ToUnixSeconds()}};
        m_gameServer.Reply("/stalls/7", Json(Json::Object{{"skip_timer", skip}}).Dump());
    }

    /// "mode:watches" of each.
    std::vector<std::string> Skips(std::string_view path = "/stalls/7") const {
        std::vector<std::string> skips;
        for (const auto& request : m_gameServer.Requests(path)) {
            const Json body = Json::Parse(request.body);
            // In these tests mode 1 is a skip by video and 0 one by price, free ones included.
            skips.push_back(body["skip_timer"].ToString() + ":" + body["watches"].ToString());
        }
        return skips;
    }

    DateTime m_end;
};

TEST_F(SkipTimer, VideosCycleThroughTheReductionsAndFinishingCostsTheRowsPrice) {
    const auto videos = Videos();
    HeldVideos::Use(videos);
    OpenWith(80'000);
    for (const auto& [seconds, label] :
         std::vector<std::pair<int, std::string>>{{3600, "1h"}, {7200, "2h"}, {3600, "1h"}}) {
        // The second tap must not start a second video, hence the single one playing.
        Play(fmt::format("expect \"Skip {}\"\ntap Watch\ntap Watch", label));
        ASSERT_EQ(videos->playing.size(), 1u);
        AnswerSkip(seconds);
        // The list is emptied as the video is taken, so the next round again finds just its own.
        std::exchange(videos->playing, {}).front()(true);
        Play("wait 1.2");
    }
    ShootInEveryLanguage("skip-video");
    const auto current = FlowManager::Instance()->CurrentView()->Object().FindAll("Current/Label").at(0);
    const std::string english = current->GetComponent<TextGraphic>()->Text();
    EXPECT_THAT(english, testing::EndsWith("2h"));
    Play("language french");
    EXPECT_NE(current->GetComponent<TextGraphic>()->Text(), english) << "the strip follows the language";
    Play("language english");

    Play("tap Watch");
    // A video given up sends no request, nor does a Complete without the gems: the list at the end
    // holds the three watched ones and the paid one.
    videos->playing.back()(false);
    Play("wait-view RetryPopup\ntap Continue\ntap Complete\nwait-view NotEnoughCurrencyPopup\nback");
    // More than the 65,600 seconds left, so the reply puts the end in the past.
    AnswerSkip(80'000);
    Play(R"(admin POST debug_wallet {"Premium":60}
            tap Complete
            wait-view SanctuaryScreen)");
    EXPECT_THAT(Skips(), ElementsAre("1:0", "1:1", "1:0", "0:0"));
}

TEST_F(SkipTimer, InATutorialThePriceShownIsThePriceChecked) {
    Play(R"(admin POST debug_wallet {"Premium":0})");
    OpenWith(3000);
    NUFManager::SetIsTutorialRunning(true);
    // The wallet is empty, so the skip goes through only if the check uses the free price on the
    // button.
    AnswerSkip(3000);
    Play(R"(expect "free"
            tap Complete
            wait-view SanctuaryScreen)");
    EXPECT_THAT(Skips(), ElementsAre("0:0"));
}

TEST_F(SkipTimer, WithoutASourceOfVideosNoneIsOffered) {
    HeldVideos::Use(nullptr);
    OpenWith(80'000);
    Play(R"(expect "Finish now"
            expect-not "Skip"
            expect-not "Each video"
            shot skip-no-videos.png)");
}

TEST_F(SkipTimer, ARowWithoutReductionsOffersNoVideo) {
    HeldVideos::Use(Videos());
    // A source of videos is there; it is the empty reductions in the row that keep them from being
    // offered.
    SetTable("skip_timer", R"([{"seconds_milestone": 60, "cost_pc": 3, "ivi_reduced_secs_array": ""}])");
    // Only a mission among the player's is skipped.
    GameContext::Instance()->MissionManager->OnFullMissionsRecieved(Json::Parse(R"([{"id": 7}])").AsArray());
    OpenWith(500, SkipTimerTypes::Mission);
    m_gameServer.Reply("/missions/skip", "{}");
    Play(R"(expect-not "Skip"
            tap "Refresh now"
            wait-view SanctuaryScreen)");
    EXPECT_THAT(Skips("/missions/skip"), ElementsAre("0:0"));
}

TEST_F(SkipTimer, ATimersButtonAsksUnlessTheSkipIsFree) {
    const auto timer = Build("components: [SkipTimerUI: {skipTimerType: Breeding}]")->GetComponent<SkipTimerUI>();
    // 200 seconds cost something, so the first try only asks and sends nothing. Once 150 have
    // passed the remaining 50 or so are free, and the second try sends the skip without a popup.
    timer->SetTimer(Utils::GetServerTime().AddSeconds(200), 7);
    timer->TrySkipTimer();
    Play("wait-view SkipConfirmationIVIPopup\nback\nadvance 150\nwait 0.5");
    EXPECT_THAT(Skips(), IsEmpty());

    AnswerSkip(0);
    timer->TrySkipTimer();
    Play("wait 0.2\nwait-view SanctuaryScreen");
    EXPECT_THAT(Skips(), ElementsAre("0:0"));
}

using StillTimer = PlayerScreensTest;

TEST_F(StillTimer, FollowsTheLanguage) {
    const auto object = Build(
        "{components: [TimerUI: {uiParent: Time, timerText: Time, runningTimer: false, showTimerIcon: false}],"
        " children: [{name: Time, style: Body}]}");
    object->GetComponent<TimerUI>()->Show(TimeSpan(2, 0, 30));
    const auto label = object->GetComponentInChildren<TextGraphic>();
    EXPECT_EQ(label->Text(), "2h");
    // Show is not called again after the change of language, so the timer has to renew its text by
    // itself.
    Play("language french");
    EXPECT_THAT(label->Text(), testing::AllOf(testing::Ne("2h"), testing::StartsWith("2")));
}

TEST_F(SkipTimer, ThePremiumConfirmationsPriceFallsWithTheTime) {
    const SkippableTimer timer{SkipTimerTypes::Breeding, Utils::GetServerTime().AddSeconds(3000), 7};
    Open<SkipConfirmationParams>("GoToPremiumSkipConfirmation", "SkipConfirmationPopup", timer);
    ShootInEveryLanguage("skip-premium");
    AnswerSkip(0);
    const auto price = [] { return Scenes::FindObjects("Complete/Face/Content/Price"); };
    // 3000 seconds cost 12 gems; after 2960 of them 40 are left, which is free.
    Play(R"(expect "12")");
    EXPECT_EQ(price().size(), 1u);
    Play(R"(advance 2960
            expect "free")");
    // An empty price left in the button's row would double the gap between its words.
    EXPECT_TRUE(price().empty());
    Play(R"(tap Complete
            wait-view SanctuaryScreen)");
    EXPECT_THAT(Skips(), ElementsAre("0:0"));
}

}  // namespace
