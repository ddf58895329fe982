/*
 * Feeds event records to a ScheduledEventManager and checks which event it holds current, what it
 * announces and which leaderboard reward it offers. The first half hands records straight to
 * GetEventsFromEvents around a fixed StartTime, so an end can be tested to the second. The second
 * half logs in to local servers, raises the boot event and waits for the manager's own refresh
 * before each test begins. There, time is moved by hand, and chosen requests are answered with
 * prepared replies while the rest are forwarded. What a player has entered or claimed outlives a
 * single refresh, so several tests depend on the order of marking, advancing the clock and
 * refreshing.
 */
#include "engine/base/Clock.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Frame.h"
#include "game/app/BootEvents.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/events/EventViews.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventPopups.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "lib/backend/core/identity/User.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/storage/PlayerProfile.h"
#include "support/OnlineTest.h"
#include "support/PlayerTest.h"

namespace {

using Ombrel::Solvane::Services::LimitedTimeEvent;
using Records = std::vector<std::shared_ptr<const LimitedTimeEvent>>;

// Times are whole seconds since the epoch. The hash and the type are the same in every record
// built here, so what tells events apart is the event_type_id inside data: in these tests 2 ends
// up in PhotoEvents, 3 in SagaMap, 4 in ThemedEvent and 5 in CurrentLeaderboard.
std::shared_ptr<const LimitedTimeEvent> Record(int id, std::int64_t start, std::int64_t end, const Json& data) {
    return LimitedTimeEvent::CreateFromDataTree(Json::Object{
        {"id", id}, {"hash", "h"}, {"type", 258}, {"start_time", start}, {"end_time", end}, {"data", data}});
}

/// The schedule, given records by hand.
class Schedule : public PlayerTest {
protected:
    // Both subscriptions are made before any record is handed over, so the very first announcement
    // is already captured.
    Schedule() : m_schedule(Build("{components: [ScheduledEventManager]}")->GetComponent<ScheduledEventManager>()) {
        m_schedule->OnSagaMapEventChanged.Subscribe(&m_tracked, [this](const std::string& from, const std::string& to) {
            // Joined as from>to, with nothing on the side where no chapter runs: ">chapter_1" is a
            // chapter starting out of nothing and "chapter_2>" is one that stops without a
            // successor.
            m_chapters.push_back(from + ">" + to);
        });
        m_schedule->OnEventsUpdated.Subscribe(&m_tracked, [this] { ++m_updates; });
    }

    static std::shared_ptr<const LimitedTimeEvent> Chapter(int id, std::string_view chapter) {
        return Record(id, StartTime - 10, StartTime + 1000,
                      Json::Object{{"event_type_id", 3}, {"event_balancing_id", chapter}});
    }
    // The type is written as 5.0 here and as 5 in a record further down. Both must be read as the
    // same kind, because a JSON number may arrive in either form.
    static std::shared_ptr<const LimitedTimeEvent> Leaderboard(int id, std::int64_t endsIn) {
        return Record(id, StartTime - 10, StartTime + endsIn, Json::Object{{"event_type_id", 5.0}});
    }

    Handle<ScheduledEventManager> m_schedule;
    // The owner that both subscriptions are registered under.
    Tracked m_tracked;
    std::vector<std::string> m_chapters;
    int m_updates = 0;
};

TEST_F(Schedule, AnEventRunsFromItsStartUpToItsEndAndKeepsItsModelsAcrossRefreshes) {
    Clock::UseVirtualTime(StartTime);
    m_schedule->GetEventsFromEvents({Record(
        7, StartTime, StartTime + 60, Json::Object{{"event_type_id", 2}, {"event_balancing_id", "lazy_sunday"}})});
    // A reference to the model itself, not to its place in the list. The checks after the second
    // feed read through it, so they hold only if a refresh updates the model of ID 7 rather than
    // replacing it.
    const auto& event = *m_schedule->PhotoEvents().at(0);
    const auto endModel = event.EndTime();
    // At the exact start second the event is already Active while Started still answers false, so
    // the two treat that boundary differently.
    EXPECT_TRUE(event.Active());
    EXPECT_FALSE(event.Started());
    Clock::Advance(60);
    // The end second belongs to neither state: at StartTime + 60 the event has stopped being
    // Active but is not yet Complete, which it becomes at StartTime + 61.
    EXPECT_FALSE(event.Active());
    EXPECT_FALSE(event.Complete());
    Clock::Advance(1);
    EXPECT_TRUE(event.Complete());

    // The same ID comes back after its end, now finishing at StartTime + 600. The list must still
    // hold one event, and the end-time model fetched earlier must show the new finish, since a
    // view may be holding on to it.
    m_schedule->GetEventsFromEvents({Record(
        7, StartTime, StartTime + 600, Json::Object{{"event_type_id", 2}, {"event_balancing_id", "lazy_sunday"}})});
    EXPECT_EQ(m_schedule->PhotoEvents().size(), 1u);
    EXPECT_EQ(event.EndTime(), endModel);
    EXPECT_EQ(endModel->FinishTimestamp(), StartTime + 600);
}

TEST_F(Schedule, AThemedEventReadsItsKeysWithTheirDefaults) {
    struct Case {
        Json data;
        EventTheme theme;
        int gachaCost;
    };
    // Read from the balancing instead of written as a number, so the expected default follows any
    // change of the price.
    const int price = BalancingSettings::Current().CostSettings.FurnitureGachaPrice;
    // Themes 9 and -1 both fall back to Default, and a missing gacha_cost falls back to the
    // balancing price. The third case gives its numbers as 4.0 and 25.0, which must read as the
    // type 4 and the cost 25.
    for (const Case& c : {Case{Json::Object{{"event_type_id", 4}, {"event_theme", 9}}, EventTheme::Default, price},
                          Case{Json::Object{{"event_type_id", 4}, {"event_theme", -1}}, EventTheme::Default, price},
                          Case{Json::Object{{"event_type_id", 4.0}, {"event_theme", 5}, {"gacha_cost", 25.0}},
                               EventTheme::Witches, 25}}) {
        m_schedule->GetEventsFromEvents({Record(40, StartTime, StartTime + 60, c.data)});
        EXPECT_EQ(m_schedule->ThemedEvent->Theme(), c.theme) << c.data.Dump();
        EXPECT_EQ(m_schedule->ThemedEvent->GachaCost(), c.gachaCost);
        // None of the cases names a featured collection, and -1 is what stands for that.
        EXPECT_EQ(m_schedule->ThemedEvent->FeaturedCollection(), -1);
    }
    // Three rounds, three announcements: feeding ID 40 again still counts as an update each time.
    EXPECT_EQ(m_updates, 3);
}

// Six feeds give five announcements. The third repeats the record of the second and stays silent.
// The empty feed ends chapter_2, the next one starts it again, and the unknown chapter ends it a
// second time because it resolves to no event.
TEST_F(Schedule, TheChapterEventAnnouncesEachChangeOnce) {
    m_schedule->GetEventsFromEvents({Chapter(30, "chapter_1")});
    m_schedule->GetEventsFromEvents({Chapter(31, "chapter_2")});
    m_schedule->GetEventsFromEvents({Chapter(31, "chapter_2")});
    m_schedule->GetEventsFromEvents({});
    m_schedule->GetEventsFromEvents({Chapter(31, "chapter_2")});
    // A chapter that the balancing does not know is logged once and treated as no chapter, so
    // SagaMap ends up empty instead of keeping chapter_2.
    m_schedule->GetEventsFromEvents({Chapter(32, "no_such_chapter")});
    EXPECT_EQ(Logged("Chapter[no_such_chapter] could not be found"), 1);
    EXPECT_EQ(m_chapters, (std::vector<std::string>{">chapter_1", "chapter_1>chapter_2", "chapter_2>", ">chapter_2",
                                                    "chapter_2>"}));
    EXPECT_FALSE(m_schedule->SagaMap);
}

TEST_F(Schedule, AThemeSwapperDressesAnEventInTheSeasonThatRuns) {
    const auto root = Build(
        "{components: [EventThemeSwapperComponent: {objects: [{theme: Default, object: Default}, {theme: Witches, "
        "object: Witches}]}], children: [{name: Default}, {name: Witches}]}");
    auto& swapper = *root->GetComponent<EventThemeSwapperComponent>();
    // The pair reads Default first and Witches second; exactly one of them should be on after each
    // Show.
    const auto shown = [&root] {
        return std::pair(root->Find("Default")->IsActiveSelf(), root->Find("Witches")->IsActiveSelf());
    };
    m_schedule->GetEventsFromEvents({Record(
        7, StartTime - 10, StartTime + 60, Json::Object{{"event_type_id", 2}, {"event_balancing_id", "lazy_sunday"}})});
    // Held in a pointer of its own because the next feed carries only the themed record, while the
    // same photo event is shown again after it.
    const PhotoEventPtr event = m_schedule->PhotoEvents().at(0);
    swapper.Show(event);
    EXPECT_EQ(shown(), std::pair(true, false)) << "no season runs";

    m_schedule->GetEventsFromEvents(
        {Record(40, StartTime - 10, StartTime + 60, Json::Object{{"event_type_id", 4}, {"event_theme", 5}})});
    // The same photo event now appears in the Witches dress: the choice follows the themed event
    // that runs, not anything in the photo event itself.
    swapper.Show(event);
    EXPECT_EQ(shown(), std::pair(false, true));
    // An empty pointer gives the Default dress even though the Witches season is still running.
    // The typed pointer also picks which Show is called.
    swapper.Show(PhotoEventPtr());
    EXPECT_EQ(shown(), std::pair(true, false)) << "nothing given";
    swapper.Show(ThemedEventPtr(m_schedule->ThemedEvent));
    EXPECT_EQ(shown(), std::pair(false, true));
}

TEST_F(Schedule, TheLeaderboardThatEndsFirstIsCurrentAndOnlyLeaderboardsChangeNothingElse) {
    // 51 and 52 both end at 3599, one second before 50, and the tie goes to 51, the earlier in the
    // list. 53 has the earliest end of the four but was over a second before StartTime, so it must
    // not be chosen.
    m_schedule->GetEventsFromEvents({Leaderboard(50, 3600), Leaderboard(51, 3599), Leaderboard(52, 3599),
                                     Record(53, StartTime - 100, StartTime - 1, Json::Object{{"event_type_id", 5}})});
    // OnEventsUpdated is not raised for a feed that holds nothing but leaderboards, so its
    // listeners do not rebuild for them.
    EXPECT_EQ(m_updates, 0);
    EXPECT_EQ(m_schedule->CurrentLeaderboard->ID(), 51);
    EXPECT_EQ(Logged("Event data is null or empty"), 0);

    // A record with an empty data object has no type to sort it by. It is skipped, and the log
    // names its ID so that the faulty record can be found.
    m_schedule->GetEventsFromEvents({Record(54, StartTime, StartTime + 60, Json::Object())});
    EXPECT_EQ(Logged("ID 54: Event data is null or empty, bypassing"), 1);
}

TEST_F(Schedule, ALeaderboardRewardWaitsOnceTheLastOneEnteredHasEnded) {
    m_schedule->GetEventsFromEvents({Leaderboard(7, 3600)});
    // The leaderboard runs and was not entered, so there is nothing to collect and the ID stays at
    // -1.
    m_schedule->ShouldCollect();
    EXPECT_EQ(m_schedule->CollectableLeaderboardID, -1);

    // Entering is not enough on its own: the leaderboard still has almost an hour to run, and the
    // reward waits for its end.
    m_schedule->MarkLeaderboardAsSubmitted(7);
    m_schedule->ShouldCollect();
    EXPECT_EQ(m_schedule->CollectableLeaderboardID, -1);

    // Runs two seconds past the end at 3600. ShouldCollect is not called here, so the manager
    // itself has to notice the end, drop the current leaderboard and offer number 7.
    RunSeconds(3602);
    EXPECT_FALSE(m_schedule->CurrentLeaderboard);
    EXPECT_EQ(m_schedule->CollectableLeaderboardID, 7);

    // The claim is remembered in the profile under the leaderboard's ID. The offered ID is put
    // back to -1 by hand, so that the last check shows ShouldCollect declining to offer 7 again
    // rather than merely leaving an old value.
    PlayerProfile::SetBool("leaderboard:claimed:7", true);
    m_schedule->CollectableLeaderboardID = -1;
    m_schedule->ShouldCollect();
    EXPECT_EQ(m_schedule->CollectableLeaderboardID, -1);
}

TEST_F(Schedule, ATiersRowsAreCappedAtAThousandHowEverWideItsRanks) {
    const auto tier = Build("prefab: events/LeaderboardTier")->GetComponent<LeaderboardRewardTierDisplay>();
    const auto shown = [&tier] {
        int rows = 0;
        // Adds 1 for a row that is switched on and 0 for one that is hidden, since rows may be
        // kept and hidden instead of removed.
        for (const auto& row : tier->Object().Find("Rows")->Children()) rows += row->IsActiveSelf();
        return rows;
    };
    const auto ranks = [](std::string_view min, std::string_view max) {
        // Doubled braces are literal ones to the formatter; the two single pairs take the ranks.
        // The reward's data is JSON written as text inside the JSON, which is why its quotes are
        // escaped.
        return LeaderboardRewardTier(Json::Parse(fmt::format(
            R"({{"reward": {{"lb_min_rank": {}, "lb_max_rank": {}}}, "reward_item": {{"data": "{{\"RewardID\":\"daily_1\"}}"}}}})",
            min, max)));
    };
    // Two billion still fits a 32-bit int, so the range itself is valid and it is the cap that
    // keeps the tier from building a row for each rank.
    tier->DisplayReward(ranks("1", "2000000000"));
    EXPECT_EQ(shown(), 1000);
    // A lowest rank above the highest is an empty range. The thousand rows shown before must all
    // be hidden again.
    tier->DisplayReward(ranks("11", "10"));
    EXPECT_EQ(shown(), 0);
}

TEST(LeaderboardRecords, ATierNamesItsRewardInEscapedTextAndDefaultsItsRanks) {
    // The data is escaped twice here: parsing the outer JSON leaves {\"RewardID\":\"x\"} with its
    // backslashes still in place, and the tier must nevertheless get x out of it.
    const LeaderboardRewardTier tier(Json::Parse(
        R"({"reward": {"lb_min_rank": 4, "lb_max_rank": 10}, "reward_item": {"data": "{\\\"RewardID\\\":\\\"x\\\"}"}})"));
    EXPECT_EQ(tier.MinUserRank, 4);
    EXPECT_EQ(tier.MaxUserRank, 10);
    EXPECT_EQ(tier.RewardID, "x");
    // With no keys at all both ranks become 1, so the tier covers a single rank, and the reward
    // stays unnamed.
    const LeaderboardRewardTier bare(Json::Object{});
    EXPECT_EQ(bare.MinUserRank, 1);
    EXPECT_EQ(bare.MaxUserRank, 1);
    EXPECT_EQ(bare.RewardID, "");
    const LeaderboardEntry entry(Json::Parse(R"({"user_id": 2000000059, "alias": "A", "score": 12345.0, "rank": 3})"));
    EXPECT_EQ(entry.SolvaneID, 2000000059);
    EXPECT_EQ(entry.Score, 12345.0f);
}

/// The schedule against the local servers.
class LiveSchedule : public OnlineTest {
protected:
    LiveSchedule() {
        LogIn();
        // The test's clock starts on a slot's first second, when that slot's leaderboard has not started.
        Clock::Advance(60);
        m_schedule = Build("prefab: systems/Events")->GetComponent<ScheduledEventManager>();
        // The manager built above starts its refresh on this event, so it has to exist before the
        // event is raised.
        BootEvents::OnBootFinished().Raise(true, 0);
        EXPECT_TRUE(PumpUntil([this] { return Refreshed(); }));
    }

    // The state alone does not tell whether leaderboard entries have arrived, and a test below
    // takes the front of that list, so both are waited for.
    bool Refreshed() const {
        return m_schedule->State() == ScheduledEventManager::ScheduledEventManagerState::Complete &&
               !m_schedule->LeaderboardEntries().empty();
    }

    Handle<ScheduledEventManager> m_schedule;
};

TEST_F(LiveSchedule, EveryKindRunsAndRefocusRefreshesOnlyAfterTwentyMinutes) {
    EXPECT_EQ(m_schedule->PhotoEvents().size(), 2u);
    EXPECT_EQ(m_schedule->SagaMap->EventID(), "sleepover");
    EXPECT_TRUE(m_schedule->ThemedEvent->Active());
    EXPECT_TRUE(m_schedule->CurrentLeaderboard->Active());
    EXPECT_EQ(m_schedule->LeaderboardRewards().size(), 4u);
    EXPECT_EQ(m_schedule->GetLeaderboardEntryAtRank(1), &m_schedule->LeaderboardEntries().front());

    const double first = m_schedule->LastRefreshStart();
    // Tops the time since the refresh began up to 1199 seconds: if 3 have already passed, the
    // clock moves by 1196. Losing and regaining focus must then leave the refresh time as it was.
    Clock::Advance(1199 - (Clock::RealSeconds() - first));
    Frame::SetFocused(false);
    Frame::SetFocused(true);
    PumpUntilQuiet();
    EXPECT_EQ(m_schedule->LastRefreshStart(), first);

    // One second more makes 1200, the full twenty minutes, and the same change of focus now starts
    // a refresh.
    Clock::Advance(1);
    Frame::SetFocused(false);
    Frame::SetFocused(true);
    PumpUntilQuiet();
    EXPECT_NEAR(m_schedule->LastRefreshStart(), first + 1200, 0.5);
}

TEST_F(LiveSchedule, ALeaderboardIsMarkedClaimedOnlyWhenTheServerPaid) {
    const int id = m_schedule->CurrentLeaderboard->ID();
    m_schedule->MarkLeaderboardAsSubmitted(id);
    // Three days take the clock past the end of the entered leaderboard, which makes its reward
    // collectable.
    Clock::Advance(3 * 24 * 60 * 60);
    m_schedule->RefreshLeaderboardEvent(false);
    m_schedule->ShouldCollect();
    ASSERT_EQ(m_schedule->CollectableLeaderboardID, id);

    // Only the claim is a POST; the tiers of the next leaderboard are fetched meanwhile.
    const auto claims = [this] {
        return std::ranges::count(m_gameServer.Requests("/leaderboard/get_leaderboard_rewards"), "POST",
                                  &Server::RawRequest::method);
    };
    // Answers just the POST and forwards the rest, so the GETs for tiers still reach the local
    // server. The body is captured by value because the handler is called long after this lambda
    // has returned.
    const auto answerClaim = [this](std::string body) {
        m_gameServer.Otherwise([this, body](const Server::RawRequest& request) {
            return request.method == "POST" && request.Path().ends_with("/get_leaderboard_rewards")
                       ? Server::RawReply{.body = body}
                       : Forward(request);
        });
    };
    answerClaim(R"({"error": 1003, "message": "No"})");
    // Two calls in a row must send one request, as the first is still unanswered when the second
    // is made. Otherwise an impatient double tap would claim twice.
    m_schedule->ClaimLeaderboardReward();
    m_schedule->ClaimLeaderboardReward();
    PumpUntilQuiet();
    RunFrames(3);
    EXPECT_EQ(claims(), 1);
    // After the refusal nothing is marked in the profile and the ID is still offered, so the
    // player can try again. One popup is shown for the one failed request.
    EXPECT_FALSE(PlayerProfile::GetBool("leaderboard:claimed:" + std::to_string(id)));
    EXPECT_EQ(m_schedule->CollectableLeaderboardID, id);
    EXPECT_EQ(m_popups->shown.size(), 1u);

    answerClaim(R"({"leaderboard_rank": 7})");
    m_schedule->ClaimLeaderboardReward();
    PumpUntilQuiet();
    // Counts both attempts, the refused one and this one. Only now is the claim recorded and the
    // offer withdrawn.
    EXPECT_EQ(claims(), 2);
    EXPECT_TRUE(PlayerProfile::GetBool("leaderboard:claimed:" + std::to_string(id)));
    EXPECT_EQ(m_schedule->CollectableLeaderboardID, -1);
}

TEST_F(LiveSchedule, PastLeaderboardsWaitingForAClaimAreOnlyThoseEnteredAndUnclaimed) {
    const int entered = m_schedule->CurrentLeaderboard->ID();
    m_schedule->MarkLeaderboardAsSubmitted(entered);
    // The next leaderboard, announced beside the first, is entered and claimed.
    Clock::Advance(3 * 24 * 60 * 60);
    m_schedule->RefreshLeaderboardEvent(false);
    ASSERT_TRUE(m_schedule->CurrentLeaderboard);
    const int claimed = m_schedule->CurrentLeaderboard->ID();
    ASSERT_NE(claimed, entered);
    m_schedule->MarkLeaderboardAsSubmitted(claimed);
    // Marked as claimed directly in the profile, without a request. The three days that follow end
    // this leaderboard too, so that both are past and differ only in the claim.
    PlayerProfile::SetBool("leaderboard:claimed:" + std::to_string(claimed), true);
    Clock::Advance(3 * 24 * 60 * 60);

    ASSERT_TRUE(Await(m_schedule->GetPastEvents()));
    std::vector<int> waiting;
    for (const auto& leaderboard : m_schedule->CompleteLeaderboardEvents()) waiting.push_back(leaderboard->ID());
    EXPECT_EQ(waiting, std::vector<int>{entered});
    EXPECT_TRUE(m_schedule->CompleteLeaderboardEvents().front()->Complete());

    // A plain refresh clears the list of past leaderboards; it has to be asked for again with
    // GetPastEvents.
    m_schedule->RefreshLeaderboardEvent(false);
    EXPECT_TRUE(m_schedule->CompleteLeaderboardEvents().empty());

    // With the server gone the request reports failure through its result and leaves a log line.
    m_server.reset();
    EXPECT_FALSE(Await(m_schedule->GetPastEvents()));
    EXPECT_GE(Logged("Couldn't connect to server"), 1);
}

TEST_F(LiveSchedule, ATierShowsARowForEachOfItsRanksWithThePlayersOwnUnderTheirProfileName) {
    const int player = Online().SolvaneUser()->SolvaneID;
    // Ranks 5, 7, 8 and 9 are left out on purpose. The player's own entry carries an alias that
    // must not be seen, because their profile name replaces it.
    const std::string entries = fmt::format(
        R"({{"leaderboard_entries": {{"scores": [
            {{"user_id": 2000000001, "alias": "Tabby Town 4", "score": 12345, "rank": 4}},
            {{"user_id": {0}, "alias": "their alias", "score": 9000, "rank": 6}},
            {{"user_id": 2000000002, "alias": "Sunny Sill 9", "score": 800, "rank": 10}}]}}}})",
        player);
    m_gameServer.Otherwise([this, entries](const Server::RawRequest& request) {
        // The path must end in get_leaderboard, so get_leaderboard_rewards does not match and the
        // tiers still come from the local server.
        if (request.Path().ends_with("/get_leaderboard")) return Server::RawReply{.body = entries};
        return Forward(request);
    });
    m_schedule->RefreshLeaderboardEvent(true);
    PumpUntilQuiet();
    ASSERT_EQ(m_schedule->LeaderboardEntries().size(), 3u);

    const auto tier = Build("prefab: events/LeaderboardTier")->GetComponent<LeaderboardRewardTierDisplay>();
    tier->DisplayReward(m_schedule->LeaderboardRewards().at(1));
    EXPECT_EQ(tier->Object().Find("Head/Ranks")->GetComponent<TextGraphic>()->Text(), "4-10");
    std::vector<std::string> rows;
    for (const auto& row : tier->Object().Find("Rows")->Children()) {
        if (!row->IsActiveSelf()) continue;
        const auto text = [&row](std::string_view path) {
            return row->Find(path)->GetComponent<TextGraphic>()->Text();
        };
        rows.push_back(text("Row/Rank") + " " + text("Row/Name") + " " + text("Row/Score") +
                       (row->Find("You")->IsActiveSelf() ? " (you)" : ""));
    }
    const std::string name = VOSKUser::Current()->SocialProfileName();
    // Seven rows for ranks 4 to 10: a rank without an entry keeps its row with dashes, scores get
    // a thousands separator, and the player's row alone has its You mark on.
    EXPECT_EQ(rows, (std::vector<std::string>{"4. Tabby Town 4 12,345", "5. --- ---", "6. " + name + " 9,000 (you)",
                                              "7. --- ---", "8. --- ---", "9. --- ---", "10. Sunny Sill 9 800"}));
    EXPECT_EQ(tier->PlayerRow()->Object().Find("Row/Score")->GetComponent<TextGraphic>()->Text(), "9,000");

    // The same display is used again for the first tier, which needs three rows where seven were
    // shown. The player at rank 6 is outside it, so PlayerRow must be empty and not point at a row
    // left from before.
    tier->DisplayReward(m_schedule->LeaderboardRewards().at(0));
    int shown = 0;
    for (const auto& row : tier->Object().Find("Rows")->Children()) shown += row->IsActiveSelf();
    EXPECT_EQ(shown, 3) << "a narrower tier hides the rows it does not need";
    EXPECT_FALSE(tier->PlayerRow());
}

TEST_F(LiveSchedule, AFailedMessageRefreshIsTriedAgainAfterTwoMinutes) {
    m_server.reset();
    m_schedule->RefreshLiveEvents(true);
    const double failed = m_schedule->LastRefreshStart();
    // The condition is never true, so this simply lets 119 seconds pass, one short of the retry.
    PumpUntil([] { return false; }, 119);
    EXPECT_EQ(m_schedule->LastRefreshStart(), failed);
    PumpUntil([&] { return m_schedule->LastRefreshStart() != failed; }, 5);
    EXPECT_NEAR(m_schedule->LastRefreshStart(), failed + 120, 2);
    // One failure from the first attempt and one from the retry.
    EXPECT_GE(Logged("Couldn't connect to server"), 2);
}

}  // namespace
