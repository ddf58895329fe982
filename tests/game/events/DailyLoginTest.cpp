#include <gtest/gtest.h>

#include "driver/Screen.h"
#include "engine/base/Clock.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/events/dailylogin/DailyLoginCalendar.h"
#include "game/events/dailylogin/DailyLoginPopup.h"
#include "lib/ui/flow/FlowManager.h"
#include "server/LocalServer.h"
#include "support/BackEndRelay.h"
#include "support/PlayTest.h"
#include "support/PlayerTest.h"

namespace {

using namespace DailyLoginCalendar;

TEST(DailyLoginCalendar, TheDayCountsOnAcrossCyclesOfTheTable) {
    // After day 27 of a table of 28, the calendar shows its second cycle from its first row.
    EXPECT_EQ(Cycle(28, 28), 1);
    EXPECT_EQ(Position(28, 28), 0);
    EXPECT_EQ(Position(55, 28), 27);
    EXPECT_EQ(Cycle(0, 28), 0);
    EXPECT_EQ(Weeks(28), 4);
    EXPECT_EQ(Weeks(30), 4);
    EXPECT_EQ(Position(5, 0), 0);
}

TEST(DailyLoginCalendar, TheBonusBelongsToTheDayLastClaimed) {
    EXPECT_EQ(OfferFor(false, false, true), Offer::Claim);
    EXPECT_EQ(OfferFor(true, false, true), Offer::Bonus);
    EXPECT_EQ(OfferFor(true, true, true), Offer::Wait);
    EXPECT_EQ(OfferFor(true, false, false), Offer::Wait);
}

TEST(DailyLoginCalendar, EachDayShowsWhetherItAndItsBonusWereClaimed) {
    struct Case {
        int day, claimed;
        bool waiting, claimedBonus;
        DayState expected;
    };
    const Case cases[] = {
        {28, 27, false, true, {false, true, false, false}},  // the day to claim now
        {28, 27, true, true, {false, false, false, false}},  // the same day, tomorrow's
        {27, 27, true, false, {true, false, false, true}},   // its bonus may still be taken
        {27, 27, true, true, {true, false, true, false}},    // its bonus was taken
        {27, 27, false, false, {true, false, true, false}},  // the next day opened: the bonus is gone
        {20, 27, true, false, {true, false, true, false}},   // long past
    };
    for (const Case& c : cases) {
        const DayState state = StateOf(c.day, c.claimed, c.waiting, c.claimedBonus);
        EXPECT_EQ(state.Claimed, c.expected.Claimed) << c.day << " " << c.waiting;
        EXPECT_EQ(state.Shine, c.expected.Shine) << c.day << " " << c.waiting;
        EXPECT_EQ(state.BonusClaimedOverlay, c.expected.BonusClaimedOverlay) << c.day << " " << c.waiting;
        EXPECT_EQ(state.BonusShine, c.expected.BonusShine) << c.day << " " << c.waiting;
    }
}

/// The calendar in the running game.
class DailyLoginCalendarScreen : public PlayTest {};

// Whichever day of its week is next, the calendar opens with that day's card wholly in view.
TEST_F(DailyLoginCalendarScreen, OpensWithTheDayToClaimInView) {
    Play("wait-view SanctuaryScreen");
    for (const int claimed : {6, 12, 19, 26, 27}) {
        Play(fmt::format(
            R"(admin POST debug_daily_login {{"claimed_day": {}, "claimed_at": 1000000, "claimed_bonus": true}})",
            claimed));
        Play("restart\nwait-view DailyLoginPopup\nwait 1");
        const auto popup = FlowManager::Instance()->GetTopMostPopup();
        const auto scroll = popup->Object().GetComponentInChildren<ScrollView>();
        const std::string label = fmt::format("Day {}", claimed + 2);
        Handle<TextGraphic> shown;
        for (const auto& text : popup->Object().GetComponentsInChildren<TextGraphic>()) {
            if (text->VisibleText() == label) shown = text;
        }
        ASSERT_TRUE(shown) << label;
        const Rect view = scroll->Viewport().GetRect();
        const auto card = shown->Object().GetComponentInParent<DailyLoginCard>();
        const Rect rect = RectTransform::Of(card->Object()).RectIn(scroll->Viewport().Object());
        EXPECT_EQ(view.Intersection(rect), rect) << label;
    }
}

/// One week of the calendar, from the game's own table, for a player who has claimed every day of the first cycle.
class DailyLoginWeek : public PlayerTest {
protected:
    DailyLoginWeek() {
        ReceiveText(R"({"user": {"claimed_daily_reward_day": 27, "claimed_bonus_daily_reward": true}})");
        const auto& data = BalancingManager::Get<DailyLoginRewardsBalancingData>().Data();
        m_rows.assign(data.begin(), data.end());
        m_week = Build("{components: [Canvas], children: [{name: Week, prefab: events/DailyLoginWeek}]}")
                     ->Find("Week")
                     ->GetComponent<DailyLoginWeekCard>();
    }

    void Show(int week, int month) {
        m_week->ShowDailyLoginWeek(week, month, m_rows, BalancingManager::Get<RewardsBalancingData>());
    }
    std::string Label(std::string_view day) const {
        return m_week->Object().Find(day)->Find("Label")->GetComponent<TextGraphic>()->Text();
    }
    float Alpha(std::string_view face) const {
        return m_week->Object()
            .Find("CatMilestone")
            ->Find("Face/Reward/" + std::string(face))
            ->GetComponent<CanvasGroup>()
            ->Alpha();
    }
    DailyLoginCatCard& CatCard() const {
        return *m_week->Object().Find("CatMilestone")->GetComponent<DailyLoginCatCard>();
    }

    std::vector<DailyLoginCard::RowPtr> m_rows;
    Handle<DailyLoginWeekCard> m_week;
};

TEST_F(DailyLoginWeek, ShowsSixStandardDaysAndTheMilestoneOnTheCatsCardWhenItGivesACat) {
    Show(0, 1);
    EXPECT_EQ(Label("Day1"), "Day 29");
    EXPECT_EQ(Label("Day6"), "Day 34");
    EXPECT_TRUE(m_week->Object().Find("CatMilestone")->IsActiveSelf());
    EXPECT_FALSE(m_week->Object().Find("Milestone")->IsActiveSelf());
    EXPECT_EQ(CatCard().Day(), 34);
    EXPECT_EQ(Label("CatMilestone"), "Day 35");
    // The first cycle is all claimed.
    Show(3, 0);
    EXPECT_EQ(Label("Day1"), "Claimed");
    EXPECT_EQ(CatCard().Day(), 27);
}

TEST_F(DailyLoginWeek, TheCatsCardFadesToItsDetailsAndBackAndStartsOnItsFaceWhenShownAgain) {
    Show(0, 1);
    EXPECT_EQ(Alpha("Front"), 1);
    EXPECT_EQ(Alpha("Back"), 0);

    CatCard().ToggleCatDetails();
    RunFrames(2);
    EXPECT_GT(Alpha("Back"), 0);
    EXPECT_EQ(Alpha("Front"), 1) << "the face waits for the details to come in";
    RunSeconds(1);
    EXPECT_EQ(Alpha("Back"), 1);
    EXPECT_EQ(Alpha("Front"), 0);
    EXPECT_TRUE(CatCard().ShowingDetails());

    // Shown again while on its details: it starts on its face, never blank.
    Show(0, 1);
    EXPECT_EQ(Alpha("Front"), 1);
    EXPECT_EQ(Alpha("Back"), 0);
    EXPECT_FALSE(CatCard().ShowingDetails());
    CatCard().ToggleCatDetails();
    RunSeconds(1);
    EXPECT_EQ(Alpha("Back"), 1);
    CatCard().ToggleCatDetails();
    RunSeconds(1);
    EXPECT_EQ(Alpha("Front"), 1);
    EXPECT_EQ(Alpha("Back"), 0);
}

/// A new player whose device's clock runs three seconds behind the server's, and whose time service does not answer,
/// against a server that greets them with the first day's gift and the news.
class FirstDayGift : public PlayTest {
protected:
    FirstDayGift() {
        m_options.launch.connection = m_backEnd.WriteConnectionFile(m_folder / "connection.json");
        for (int attempt = 0; attempt < 10; ++attempt) m_backEnd.relay.Reply("/time", "{}", 500);
    }
    ~FirstDayGift() override { m_driver.reset(); }

    const Server::LocalServer m_server{
        {.dataDir = m_folder / "server",
         .clock = [] { return (Clock::UtcTicks() - Clock::UnixEpochTicks) / Clock::TicksPerSecond + 3; },
         .consentUserActionType = "opt_out"}};
    BackEndRelay m_backEnd{m_server};
};

TEST_F(FirstDayGift, TheCalendarComesBeforeTheNewsOnTheHomesFirstEntry) {
    const auto popupOverHome = [] {
        const auto views = Drive::Screen::Views();
        return views.size() > 1 && views.front() == "SanctuaryScreen" && Drive::Screen::TakesInput();
    };
    ASSERT_TRUE(GetDriver().StepUntil(popupOverHome, 60));
    EXPECT_EQ(Drive::Screen::Views(), (std::vector<std::string>{"SanctuaryScreen", "DailyLoginPopup"}));
    // The gift can be claimed at once, whatever the device's clock says.
    EXPECT_TRUE(VOSKUser::Current()->CanCollectDailyReward());
}

}  // namespace
