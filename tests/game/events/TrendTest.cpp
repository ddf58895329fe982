/*
 * Checks how a Trend is read from an event record, how the schedule orders trends and drops ended
 * ones, and how the views on a card present them. The parsing and sorting tests need no game, the
 * schedule test uses a virtual clock, and the view tests run inside the full game. In the view
 * tests each Show builds a new Trend timed from the server's clock and gives it to the composite,
 * from which the parts of the card get what they display. The badge and the photo flow then depend
 * on state in the running game.
 */
#include <gmock/gmock.h>

#include "engine/base/Clock.h"
#include "engine/canvas/controls/Selectable.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/TrendViews.h"
#include "game/events/Trends.h"
#include "game/hud/HudTest.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/model/ServerTime.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/text/SmartText.h"
#include "support/PlayerTest.h"

namespace {

using Ombrel::Solvane::Services::LimitedTimeEvent;
using testing::ElementsAre;

// Takes the data by value, because the type 1 that makes the record a trend is added to it before
// it is wrapped.
std::shared_ptr<const LimitedTimeEvent> TrendRecord(int id, std::int64_t start, std::int64_t end, Json::Object data) {
    data.Set("event_type_id", 1);
    return LimitedTimeEvent::CreateFromDataTree(Json::Object{
        {"id", id}, {"hash", "h"}, {"type", 258}, {"start_time", start}, {"end_time", end}, {"data", data}});
}

TEST(Trends, SortHighestValueFirst) {
    std::vector<Trend> trends(3);
    trends[0].SortValue = 5;
    trends[1].SortValue = 9;
    trends[2].SortValue = 1;
    std::ranges::sort(trends, TrendSorter::Sorter());
    std::vector<int> order;
    for (const Trend& trend : trends) order.push_back(trend.SortValue);
    EXPECT_THAT(order, ElementsAre(9, 5, 1));
    // The list is sorted by now, so the indexes mean 9, 5 and 1. Comparing the 1 with the 9 gives
    // a positive result, which puts the higher value first.
    EXPECT_EQ(TrendValueSorter::Sorter().Compare(trends[1], trends[1]), 0);
    EXPECT_GT(TrendValueSorter::Sorter().Compare(trends[2], trends[0]), 0);
}

TEST(Trends, ReadTheirTagsColourAndIdsAndKeepAListThatIsLeftOut) {
    // A piece that is not a number is skipped without losing the ones after it.
    EXPECT_THAT(Trend::TagsFromText("12-7-x-40"), ElementsAre(12, 7, 40));
    EXPECT_EQ(Trend::ParseHtmlColour("#F00"), Colour(1, 0, 0, 1));
    // The last two digits are the alpha: hexadecimal 80 is 128, out of 255.
    EXPECT_EQ(Trend::ParseHtmlColour("#00FF0080")->a, 128.0f / 255.0f);
    EXPECT_EQ(Trend::ParseHtmlColour("Blue"), Colour(0, 0, 1, 1));
    // Five digits match neither the short nor the long form, so there is no colour, which is
    // different from a transparent one.
    EXPECT_FALSE(Trend::ParseHtmlColour("#12345"));
    EXPECT_FALSE(Trend::ParseHtmlColour("sky"));

    // The end time is beyond 32 bits and must survive as a 64-bit number. The unreadable colour
    // becomes Clear instead of making the whole trend fail.
    Trend trend(
        *TrendRecord(31, 0, 4'000'000'000,
                     {{"trend_id", "T"}, {"required_tags", "1-2"}, {"optional_tags", "3"}, {"trend_colour", "nope"}}));
    EXPECT_EQ(trend.UniqueID, "T:31");
    EXPECT_EQ(trend.TrendTypeColour, Colour::Clear());
    // The second record leaves out trend_id and optional_tags. The missing ID turns blank, hence
    // ":31", while the missing list keeps its 3. A list that is given replaces the old one: 1 and
    // 2 give way to 5.
    trend.UpdateFromLTE(*TrendRecord(31, 0, 4'000'000'000, {{"required_tags", "5"}}));
    EXPECT_EQ(trend.UniqueID, ":31");
    EXPECT_THAT(trend.RequiredTags, ElementsAre(5));
    EXPECT_THAT(trend.OptionalTags, ElementsAre(3));
}

class TrendSchedule : public PlayerTest {};

TEST_F(TrendSchedule, KeepsTheTrendsThatHaveNotEndedHighestSortValueFirst) {
    Clock::UseVirtualTime(StartTime);
    auto schedule = Build("{components: [ScheduledEventManager]}")->GetComponent<ScheduledEventManager>();
    // IDs 3 and 4 share the sort value 1, but 3 ended five seconds ago. The 1 in the expected
    // order therefore belongs to ID 4, and the log names ID 3 as bypassed.
    schedule->GetTrendsFromEvents({TrendRecord(1, StartTime - 5, StartTime + 100, {{"sort_value", 5}}),
                                   TrendRecord(2, StartTime - 5, StartTime + 100, {{"sort_value", 9}}),
                                   TrendRecord(3, StartTime - 50, StartTime - 5, {{"sort_value", 1}}),
                                   TrendRecord(4, StartTime - 5, StartTime + 100, {{"sort_value", 1}})});
    std::vector<int> order;
    for (const auto& trend : schedule->Trends()) order.push_back(trend->SortValue);
    EXPECT_THAT(order, ElementsAre(9, 5, 1));
    EXPECT_EQ(Logged("ID 3: Event expired, bypassing"), 1);
    EXPECT_TRUE(schedule->GetTrend(2)->Active());
    // Expiring locally does not end the trend at once; it cuts the remaining 100 seconds to 30.
    schedule->ExpireEventLocally(2);
    EXPECT_EQ(schedule->GetTrend(2)->EndTime->RemainingSeconds(), 30);
}

/// The trend views in the running game, which has the badging, the photo requirements and the flow they use.
class TrendViews : public HudTest {
protected:
    // The base goes first, since the card is built into the game that it starts. The parts refer
    // to each other by object name, such as Kind and Busy, so a name changed here must be changed
    // in its reference too.
    void SetUp() override {
        HudTest::SetUp();
        m_card = Build(R"({components: [Canvas: {sortOrder: 90}, TrendComposite], children: [
            {name: Title, style: Body, textKey: "", components: [TrendTitleComponent]},
            {name: Chip, row: {}, components: [TrendTypeComponent: {text: Kind, parent: .}], children: [
                {name: Tint, image: round}, {name: Kind, style: Caption, textKey: ""}]},
            {name: Time, style: Body, text: "", components: [TrendTimeComponent]},
            {name: Mark, components: [Badges: {badges: {New: New}}, TrendBadge: {badges: .}], children: [{name: New}]},
            {name: Go, components: [Button: {onClick: TrendDeeplinkButtonComponent.DeeplinkTrend},
                TrendDeeplinkButtonComponent: {button: ., noCatsCallout: Busy}], children: [{name: Busy}]}]})");
    }

    TrendPtr Show(int id, std::int64_t endsIn) {
        // Taken from the server's time because the game is running, and StartTime may not match
        // it. The trend began ten seconds ago and has endsIn seconds left; 0 makes one that has
        // just ended.
        const std::int64_t now = Utils::GetServerTime().ToUnixSeconds();
        auto trend = std::make_shared<Trend>(*TrendRecord(
            id, now - 10, now + endsIn, {{"trend_id", "T"}, {"trend_type_id", "K"}, {"trend_colour", "#FF0000"}}));
        m_card->GetComponent<TrendComposite>()->Show(trend);
        return trend;
    }
    std::string Text(std::string_view name) const { return TextOf(*m_card, name); }

    Handle<SceneObject> m_card;
};

TEST_F(TrendViews, ShowTheirTitleKindCountdownOncePerSecondAndANewBadgeUntilSeen) {
    // Two units of time at most, so a countdown under an hour changes every second.
    Show(31, 125);
    EXPECT_EQ(Text("Title"), "#trends.title.T");
    EXPECT_EQ(Text("Kind"), "#trend.K");
    EXPECT_EQ(Within(*m_card, "Tint").GetComponent<Graphic>()->GetColour(), Colour(1, 0, 0, 1));
    EXPECT_TRUE(Within(*m_card, "New").IsActiveSelf());

    Play("wait 0.1");
    const auto time = Within(*m_card, "Time").GetComponent<Ombrel::UI::SmartText>();
    const std::string first = time->Text();
    EXPECT_TRUE(first.starts_with("<img=TIMER_ICON/>")) << first;
    // Changed once a second, not every frame.
    int changes = 0;
    std::string last = first;
    // Thirty waits of 0.1 seconds cover about three seconds, so three changes are expected. From 2
    // to 4 are accepted, because the first and last second may be cut and frames do not fall
    // exactly on the tenth.
    for (int frame = 0; frame < 30; ++frame) {
        Play("wait 0.1");
        // The exchange stores the new text and hands back the old one, so the comparison adds 1
        // when the text has changed since the last look.
        changes += std::exchange(last, time->Text()) != time->Text();
    }
    EXPECT_GE(changes, 2);
    EXPECT_LE(changes, 4);

    // Seen is remembered by the trend's ID, so a newly built trend with the same 31 must come up
    // without the badge.
    Context().BadgingManager->MarkTrendAsSeen(31);
    Show(31, 125);
    EXPECT_FALSE(Within(*m_card, "New").IsActiveSelf());
}

TEST_F(TrendViews, StartAPhotoForATrendThatRunsAndShowAnErrorForOneThatHasEnded) {
    Show(32, 0);
    Within(*m_card, "Go").GetComponent<TrendDeeplinkButtonComponent>()->DeeplinkTrend();
    // The popup has to be closed and the home screen reached again before the second half can
    // press the button.
    Play("wait-view RetryPopup\nexpect \"Something went wrong\"\nback\nwait-view SanctuaryScreen");

    // The same ID with ten minutes left: having failed before must not keep the button from
    // working. The callout for having no cats stays hidden, and the press leads to choosing a
    // photo spot.
    Show(32, 600);
    EXPECT_FALSE(Within(*m_card, "Busy").IsActiveSelf());
    EXPECT_TRUE(Within(*m_card, "Go").GetComponent<Selectable>()->Interactable());
    Within(*m_card, "Go").GetComponent<TrendDeeplinkButtonComponent>()->DeeplinkTrend();
    Play("wait-view PhotoSpotSelectScreen");
}

}  // namespace
