#include <gmock/gmock.h>

#include "engine/base/Clock.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/Trends.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "support/PlayerTest.h"

namespace {

using Ombrel::Solvane::Services::LimitedTimeEvent;
using testing::ElementsAre;

std::shared_ptr<const LimitedTimeEvent> TrendRecord(int id, std::int64_t start, std::int64_t end, Json::Object data) {
    data.Set("event_type_id", 1);
    return LimitedTimeEvent::CreateFromDataTree(Json::Object{
        {"id", id}, {"hash", "h"}, {"type", 258}, {"start_time", start}, {"end_time", end}, {"data", data}});
}

TEST(Trends, ReadTheirTagsColourAndIdsAndKeepAListThatIsLeftOut) {
    EXPECT_THAT(Trend::TagsFromText("12-7-x-40"), ElementsAre(12, 7, 40));
    EXPECT_EQ(Trend::ParseHtmlColour("#F00"), Colour(1, 0, 0, 1));
    EXPECT_EQ(Trend::ParseHtmlColour("#00FF0080")->a, 128.0f / 255.0f);
    EXPECT_EQ(Trend::ParseHtmlColour("Blue"), Colour(0, 0, 1, 1));
    EXPECT_FALSE(Trend::ParseHtmlColour("#12345"));
    EXPECT_FALSE(Trend::ParseHtmlColour("sky"));

    Trend trend(
        *TrendRecord(31, 0, 4'000'000'000,
                     {{"trend_id", "T"}, {"required_tags", "1-2"}, {"optional_tags", "3"}, {"trend_colour", "nope"}}));
    EXPECT_EQ(trend.UniqueID, "T:31");
    EXPECT_EQ(trend.TrendTypeColour, Colour::Clear());
    trend.UpdateFromLTE(*TrendRecord(31, 0, 4'000'000'000, {{"required_tags", "5"}}));
    EXPECT_EQ(trend.UniqueID, ":31");
    EXPECT_THAT(trend.RequiredTags, ElementsAre(5));
    EXPECT_THAT(trend.OptionalTags, ElementsAre(3));
}

class TrendSchedule : public PlayerTest {};

TEST_F(TrendSchedule, KeepsTheTrendsThatHaveNotEndedHighestSortValueFirst) {
    Clock::UseVirtualTime(StartTime);
    auto schedule = Build("{components: [ScheduledEventManager]}")->GetComponent<ScheduledEventManager>();
    schedule->GetTrendsFromEvents({TrendRecord(1, StartTime - 5, StartTime + 100, {{"sort_value", 5}}),
                                   TrendRecord(2, StartTime - 5, StartTime + 100, {{"sort_value", 9}}),
                                   TrendRecord(3, StartTime - 50, StartTime - 5, {{"sort_value", 1}}),
                                   TrendRecord(4, StartTime - 5, StartTime + 100, {{"sort_value", 1}})});
    std::vector<int> order;
    for (const auto& trend : schedule->Trends()) order.push_back(trend->SortValue);
    EXPECT_THAT(order, ElementsAre(9, 5, 1));
    EXPECT_EQ(Logged("ID 3: Event expired, bypassing"), 1);
    EXPECT_TRUE(schedule->GetTrend(2)->Active());
    schedule->ExpireEventLocally(2);
    EXPECT_EQ(schedule->GetTrend(2)->EndTime->RemainingSeconds(), 30);
}

}  // namespace
