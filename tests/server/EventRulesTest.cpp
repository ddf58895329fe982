/*
 * Plays photo events as a client would: it enters photos, votes on queues, moves the server's
 * clock and claims what entries and leaderboards pay. The fixture gives the player three cats and
 * keeps their ids and genes, from which it builds photo records that the server accepts; tests
 * then spoil one detail at a time. Tickets tie the parts together, since votes earn them and
 * entries spend them, so a ticket count shows whether a request was paid, charged or refused.
 * Expected times and ids come from the schedule at StartTime. Other tests call the scoring
 * functions and the maker of made-up photos directly, without a server.
 */
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <set>

#include "engine/base/Crypto.h"
#include "engine/base/GZip.h"
#include "server/ServerTest.h"
#include "server/game/rules/EventPhotos.h"
#include "server/game/rules/Photos.h"
#include "server/live/PhotoTemplates.h"
#include "server/live/RivalPhotos.h"
#include "server/live/Rivals.h"
#include "server/live/Schedule.h"

namespace {

using Server::Schedule::Kind;

// In seconds, as the server's clock counts. It is also the wait that the tests expect between an
// entry and its pay.
constexpr std::int64_t Day = 24 * 60 * 60;

// Admin operations are switched on because the set-up needs them to add a cat and to set tickets
// and stickers.
class EventRules : public ServerTest {
protected:
    EventRules() : ServerTest(true) {
        LogIn();
        Admin("debug_cat_custom", {{"cat_custom_id", "CocoaChocStripeBase_O"}});
        // Read after the cat is added, so that the list includes it; the constructor's first login
        // came too early for that.
        const Json login = LogIn();
        for (const Json& cat : login["cat_list"].Elements()) {
            // Keeps the cats of one type. The two lists are filled together, so the same index in
            // both means the same cat.
            if (cat["cat_type_id"] != 1) continue;
            m_cats.push_back(cat["id"].AsInt());
            m_genes.push_back(GenesShown(cat));
        }
    }

    /// A character's photo of the living room's sofa, with the player's own three cats in the place of its cats.
    std::string OwnPhoto(const std::function<void(Json&)>& change = {}) const {
        // The template is parsed afresh at each call, so a change made for one photo does not
        // carry over to the next.
        Json record = Json::Parse(Server::PhotoTemplates::All()[0].photoData);
        for (std::size_t cat = 0; cat < record["c"].Size(); ++cat) {
            // The id and the genes are replaced together, because the server refuses a cat shown
            // with genes that are not its own. The at() calls throw if the template has more cats
            // than the player.
            record["c"][cat]["c"] = m_cats.at(cat);
            record["c"][cat]["g"] = m_genes.at(cat);
        }
        // Runs last, so that a test spoils a record which is otherwise in order and already holds
        // the player's cats.
        if (change) change(record);
        return record.Dump();
    }

    // Sets the count and does not add to it: after 9 and then 10 the player has 10, and one entry
    // leaves 0.
    void SetTickets(int tickets) { Admin("debug_inventory", {{"items", Json::Object{{"4001", tickets}}}}); }
    // Logs in to read the present count. An inventory that does not list the item counts as 0.
    int Tickets() {
        const Json login = LogIn();
        for (const Json& item : login["inventory"]["items"].Elements()) {
            if (item["item_id"] == 4001) return item["quantity"].AsInt();
        }
        return 0;
    }

    // Always the event at StartTime, however far the clock has moved. It is right for tests that
    // stay within that event; the week-long test below asks the schedule at each step instead.
    std::string RunningEvent() {
        return Server::Schedule::At(Kind::Photo, StartTime).data.At("event_balancing_id").AsString();
    }

    // An empty photo stands for the player's own. The reply is returned unchecked, so the same
    // helper serves for refusals. It sends no cat ids, yet an entry is scored for three cats,
    // since the score comes from the photo record.
    Json Enter(const std::string& prompt, const std::string& photo = {}) {
        return Send("POST", "events/submit_photo",
                    {{"event_id", RunningEvent()},
                     {"prompt_id", prompt},
                     {"leaderboard_id", 0},
                     {"cat_ids", Json::Array{}},
                     {"photo_data", photo.empty() ? OwnPhoto() : photo},
                     {"compressed", false},
                     {"data_version", 5}});
    }

    // Either event may be the one running at StartTime, so the prompt is chosen to fit it. A
    // prompt from the wrong event would be refused.
    std::string Prompt() { return RunningEvent() == "lazy_sunday" ? "prompt.sofa_squad" : "prompt.top_cat"; }
    std::string OtherPrompt() {
        return RunningEvent() == "lazy_sunday" ? "prompt.sunbathing" : "prompt.family_portrait";
    }

    /// The votes that the game sends for a queue: each player's photo named as it was shown, the first side chosen.
    static Json::Array AsShown(const Json& queue) {
        // Holds two votes for a pair, first side before second, in the order of the queue.
        Json::Array votes;
        for (const Json& pair : queue.Elements()) {
            for (const char* side : {"first", "second"}) {
                const Json& photo = pair[side];
                // The comparison with 'f' is true for "first" and false for "second". A
                // character's photo is answered by its type alone, with no id or choice.
                votes.push_back(photo["type"] == "user_photo" ? Json::Object{{"type", "user_photo"},
                                                                             {"id", photo["event_data"]["id"]},
                                                                             {"selected", side[0] == 'f'}}
                                                              : Json::Object{{"type", "npc_photo"}});
            }
        }
        return votes;
    }

    /// Hugo, Bella and Hazelnut.
    std::vector<int> m_cats;
    /// The genes that a record gives each of them.
    std::vector<Json> m_genes;
};

TEST_F(EventRules, AnEntryCostsTenTicketsPaysItsSubmissionAndIsPaidByItsRatingOnceItsTimeIsUp) {
    const std::string prompt = Prompt();
    // One ticket short of the price, so the entry fails for want of tickets with 3003.
    SetTickets(9);
    EXPECT_EQ(Enter(prompt)["error"], 3003);
    SetTickets(10);
    const Json entered = Enter(prompt);
    ASSERT_FALSE(entered.Contains("error")) << entered.Dump();
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(entered["received_reward"]["soft_currency"], 60);
    const Json& entry = entered["event_photo"];
    EXPECT_EQ(entry["id"], entered["user_photo"]["id"]);
    EXPECT_EQ(entry["collection_time"], StartTime + Day);
    EXPECT_EQ(entry["leaderboard"], Server::Schedule::LeaderboardOf(Server::Schedule::At(Kind::Photo, StartTime)));
    // The three cats of the photo make 30; a later test adds ten stickers to the same cats and
    // gets 40.
    EXPECT_EQ(entry["working_score"], 30);

    const int id = entry["id"].AsInt();
    // Claiming before the collection time gives the same error as claiming twice, at the end of
    // this test.
    EXPECT_EQ(Send("POST", "events/claim_photo", {{"photo_id", id}})["error"], 1003);
    const Json listed = Send("GET", "events/get_submitted", {{"event_id", RunningEvent()}})["event_photos"];
    ASSERT_EQ(listed.Elements().size(), 1u);

    // The made-up players vote on it as its day goes by.
    m_server->AdvanceClock(Day / 2);
    LogIn();
    // Read halfway through the wait, when some votes must already have been shown to the player
    // and the entry cannot yet be claimed.
    const Json half = Send("GET", "events/get_submitted", {{"event_id", RunningEvent()}})["event_photos"][0];
    EXPECT_GT(half["presentations"].AsInt(), 0);
    m_server->AdvanceClock(Day / 2);
    LogIn();
    const Json claim = Send("POST", "events/claim_photo", {{"photo_id", id}});
    ASSERT_FALSE(claim.Contains("error")) << claim.Dump();
    EXPECT_TRUE(claim["event_photo"]["collected"].AsBool());
    // A collected entry no longer waits for anything, so its collection time is gone from the
    // reply.
    EXPECT_FALSE(claim["event_photo"].Contains("collection_time"));
    const float rating = claim["event_photo"]["rating"].AsFloat();
    EXPECT_GE(rating, 2.0f);
    EXPECT_LE(rating, 5.0f);
    // The rating's pay must exceed the 60 that the submission itself paid.
    EXPECT_GT(claim["received_reward"]["soft_currency"].AsInt(), 60);
    EXPECT_EQ(Send("POST", "events/claim_photo", {{"photo_id", id}})["error"], 1003);
}

// An entry's working score counts its cats and stickers, so the server takes only what the player may place there:
// anything else is refused before the entry costs anything, and wherever else a photo is scored.
// An entry is paid for in tickets, so it takes none of the room that a player has for photos without a task.
TEST_F(EventRules, AnEntryLeavesThePlayerRoomForAsManyPhotosWithoutATask) {
    SetTickets(20);
    ASSERT_FALSE(Enter(Prompt()).Contains("error"));
    // The empty reference id marks a photo without a task, the kind whose number is limited.
    const Json::Object photo{
        {"photo_data", R"({"c":[]})"}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}};
    // Fills the whole allowance while one entry exists. If the entry took a place, the last photo
    // of this loop would be refused.
    for (int kept = 0; kept < Server::Photos::MostPhotosWithoutTask; ++kept) {
        const Json reply = Send("POST", "photo/submit", photo);
        ASSERT_TRUE(reply.Contains("photoID")) << kept << ": " << reply.Dump();
    }
    EXPECT_EQ(Send("POST", "photo/submit", photo)["error"], 1003);
    // The other prompt is used because the first one's entry is still waiting and would be refused
    // for that instead.
    EXPECT_FALSE(Enter(OtherPrompt()).Contains("error")) << "an entry still goes in";
    EXPECT_EQ(Send("POST", "photo/submit", photo)["error"], 1003);
}

TEST_F(EventRules, AForgedPhotoIsRefusedBeforeItCostsAnything) {
    SetTickets(50);
    // The player has one of sticker 30301 and none of 30302, so the cases below have one sticker
    // to place and one that it lacks.
    Admin("debug_inventory", {{"items", Json::Object{{"30301", 1}, {"30302", 0}}}});
    // This cat belongs to the player, so the case of four cats is not refused for showing a
    // stranger's.
    const int fourth =
        Admin("debug_cat_custom", {{"cat_custom_id", "KittenPebble"}})["cat_list_modified"][0]["id"].AsInt();
    const auto sticker = [](int id) { return Json::Object{{"i", id}, {"p", "0:0"}, {"s", 1}, {"a", 0}}; };
    // One way to spoil an honest record, with the error it must give: 12002 where the cats are
    // wrong, 12000 where the props or stickers are.
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        int error;
    };
    const Case cases[] = {
        {"another player's cat", [](Json& record) { record["c"][0]["c"] = 1'900'000'001; }, 12002},
        {"a cat twice", [this](Json& record) { record["c"][1]["c"] = m_cats[0]; }, 12002},
        {"four cats", [&](Json& record) { record["c"].Append(Json::Object{{"c", fourth}}); }, 12002},
        {"a cat dressed in another's genes", [this](Json& record) { record["c"][0]["g"] = m_genes[2]; }, 12002},
        {"a cat with one gene that it lacks", [](Json& record) { record["c"][1]["g"]["p"] = 14; }, 12002},
        {"a cat with a gene left out", [](Json& record) { record["c"][1]["g"].AsObject().Remove("per"); }, 12002},
        {"a cat with a gene as text", [](Json& record) { record["c"][2]["g"]["e"] = "103"; }, 12002},
        {"a prop the player lacks", [](Json& record) { record["f"][0]["p"] = 10012; }, 12000},
        {"a prop the player lacks, in a record that names no stickers",
         [](Json& record) {
             // Without a sticker list the props must still be checked; the missing list may not
             // end the check early.
             record.AsObject().Remove("stickers");
             record["f"][0]["p"] = 10012;
         },
         12000},
        {"a prop in a spot that does not take it",
         [](Json& record) {
             // The second prop is taken out of the list, so that the refusal cannot be put down to
             // a clash with it.
             record["f"][0]["p"] = 10021;
             record["f"].AsArray().erase(record["f"].AsArray().begin() + 1);
         },
         12000},
        {"two props in one spot", [](Json& record) { record["f"][1]["s"] = 1; }, 12000},
        {"a sticker the player lacks", [&](Json& record) { record["stickers"].Append(sticker(30302)); }, 12000},
        {"a prop for a sticker", [&](Json& record) { record["stickers"].Append(sticker(10011)); }, 12000},
        {"eleven stickers",
         [&](Json& record) {
             // One more than the ten that the honest entry at the end of this test places.
             for (int each = 0; each < 11; ++each) record["stickers"].Append(sticker(30301));
         },
         12000},
    };
    for (const Case& test : cases) EXPECT_EQ(Enter(Prompt(), OwnPhoto(test.change))["error"], test.error) << test.what;
    // More than a dozen refusals and still 50 tickets: the photo is checked before the price is
    // taken.
    EXPECT_EQ(Tickets(), 50);

    // The same forged record goes to the two other requests that take a photo, which must refuse
    // it with the same error.
    const std::string forged = OwnPhoto(cases[0].change);
    EXPECT_EQ(Send("POST", "photo/submit",
                   {{"photo_data", forged}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}})["error"],
              12002);
    // The list of cats beside the record names one of the player's own, so the stranger in the
    // record itself has to be what is refused.
    EXPECT_EQ(Send("POST", "photo_node/submit",
                   {{"start", true},
                    {"photo_cats", Json::Array{m_cats[0]}},
                    {"photo_items", Json::Array{10011}},
                    {"reference_id", "1_1"},
                    {"photo_data", forged},
                    {"compressed", false},
                    {"data_version", 5}})["error"],
              12002);

    // The player's own three cats and ten of a sticker it has: the most that an entry can count.
    const Json honest = Enter(Prompt(), OwnPhoto([&](Json& record) {
                                  // Owning one of a sticker allows placing it ten times. The ten
                                  // add 10 to the 30 of the three cats.
                                  for (int each = 0; each < 10; ++each) record["stickers"].Append(sticker(30301));
                              }));
    ASSERT_FALSE(honest.Contains("error")) << honest.Dump();
    EXPECT_EQ(honest["event_photo"]["working_score"], 40);
}

// Others' games unpack a compressed record to show it, so the server checks what it unpacks to, wherever it takes one.
TEST_F(EventRules, ACompressedPhotoIsCheckedAsItUnpacks) {
    SetTickets(50);
    // Compresses first and encodes second, so that the packed bytes can travel as text in JSON.
    const auto packed = [](const std::string& record) { return Crypto::ToBase64(GZip::Compress(record)); };
    const std::string forged = packed(OwnPhoto([](Json& record) { record["c"][0]["c"] = 1'900'000'001; }));
    // Unlike Enter, this marks the photo as compressed and leaves out the leaderboard and cat ids,
    // which an entry does not need.
    const auto enter = [&](const std::string& photo) {
        return Send("POST", "events/submit_photo",
                    {{"event_id", RunningEvent()},
                     {"prompt_id", Prompt()},
                     {"photo_data", photo},
                     {"compressed", true},
                     {"data_version", 5}});
    };
    EXPECT_EQ(enter(forged)["error"], 12002) << "another player's cat";
    EXPECT_EQ(
        Send("POST", "photo/submit", {{"photo_data", forged}, {"compressed", true}, {"data_version", 5}})["error"],
        12002);
    EXPECT_EQ(Send("POST", "photo_node/submit",
                   {{"start", true},
                    {"photo_cats", Json::Array()},
                    {"photo_items", Json::Array()},
                    {"reference_id", "1_1"},
                    {"photo_data", forged},
                    {"compressed", true},
                    {"data_version", 5}})["error"],
              12002);
    // Data that cannot be unpacked is a bad request, 1003, while a record that unpacks but shows a
    // stranger's cat is 12002 as above.
    EXPECT_EQ(enter("not packed at all")["error"], 1003);
    // Twenty thousand equal letters pack into very little, so a limit on the packed size would let
    // this through; the size after unpacking has to count.
    EXPECT_EQ(enter(packed(R"({"c":[],"pad":")" + std::string(20'000, 'x') + R"("})"))["error"], 1003)
        << "more than a record may hold, once unpacked";
    EXPECT_EQ(Tickets(), 50);

    const Json honest = enter(packed(OwnPhoto()));
    ASSERT_FALSE(honest.Contains("error")) << honest.Dump();
    EXPECT_EQ(honest["event_photo"]["working_score"], 30) << "its three cats count";
}

TEST_F(EventRules, AQueueOfFivePairsPaysATicketAPairOnceAndItsVideoBonusOnce) {
    SetTickets(0);
    // No queue has been handed out yet, so there is nothing to vote on.
    EXPECT_EQ(Send("POST", "events/votes_submit", {{"votes", Json::Array{}}})["error"], 1003);
    const Json queue = Send("GET", "events/vote_queue")["voting_queue"];
    ASSERT_EQ(queue.Elements().size(), 5u);
    Json::Array votes;
    for (const Json& pair : queue.Elements()) {
        for (const char* side : {"first", "second"}) {
            const Json& photo = pair[side];
            if (photo["type"] == "npc_photo") {
                // A character's photo carries its record in its own data, and a player's photo
                // carries it elsewhere; the record helper below reads both.
                EXPECT_TRUE(photo["npc_data"]["photo_data"].IsString());
                votes.push_back(Json::Object{{"type", "npc_photo"}});
            } else {
                ASSERT_EQ(photo["type"], "user_photo");
                EXPECT_EQ(photo["event_data"]["event_id"], RunningEvent());
                EXPECT_LE(photo["photo_data"]["solvane_id"].AsLong(), std::numeric_limits<int>::max());
                EXPECT_FALSE(photo["user_name"].AsString().empty());
                votes.push_back(Json::Object{
                    {"type", "user_photo"}, {"id", photo["event_data"]["id"]}, {"selected", side[0] == 'f'}});
            }
        }
        // Both sides of a pair stand for one prompt: players' photos of it, and characters' photos of its spot, seen
        // from the same camera; never one photo against itself.
        if (pair["first"]["type"] == "user_photo" && pair["second"]["type"] == "user_photo") {
            // Guarded by the condition above, since a character's photo has no event data to
            // compare.
            EXPECT_EQ(pair["first"]["event_data"]["prompt_id"], pair["second"]["event_data"]["prompt_id"]);
        }
        const auto record = [&](const char* side) {
            const Json& photo = pair[side];
            return Json::Parse(photo["type"] == "npc_photo" ? photo["npc_data"]["photo_data"].AsString()
                                                            : photo["photo_data"]["photo_data"].AsString());
        };
        EXPECT_EQ(record("first")["p"], record("second")["p"]);
        if (pair["first"]["type"] == "npc_photo" && pair["second"]["type"] == "npc_photo") {
            EXPECT_NE(pair["first"]["npc_data"]["id"], pair["second"]["npc_data"]["id"]);
        }
    }
    // Two votes for each of five pairs. A wrong number here would make the refusals below fail for
    // another reason.
    ASSERT_EQ(votes.size(), 10u);
    // Choosing both sides spoils the votes without changing their number or the ids they name.
    Json::Array both = votes;
    for (Json& vote : both) vote["selected"] = true;
    EXPECT_EQ(Send("POST", "events/votes_submit", {{"votes", both}})["error"], 1003) << "a vote chooses one of a pair";
    // The next refusal rests on a pair of two players' photos, so the queue must have one for that
    // check to mean anything.
    ASSERT_TRUE(std::ranges::any_of(queue.Elements(), [](const Json& pair) {
        return pair["first"]["type"] == "user_photo" && pair["second"]["type"] == "user_photo";
    })) << "a pair of two players' photos";
    Json::Array neither = votes;
    for (Json& vote : neither) vote["selected"] = false;
    EXPECT_EQ(Send("POST", "events/votes_submit", {{"votes", neither}})["error"], 1003)
        << "a vote between two players' photos, which would count against both, chooses one of them";
    // Neither refusal paid, and neither used up the queue: the proper votes just below are still
    // accepted.
    EXPECT_EQ(Tickets(), 0);
    EXPECT_FALSE(Send("POST", "events/votes_submit", {{"votes", votes}}).Contains("error"));
    // One ticket a pair makes 5. The bonus then pays the same 5 again, for 10, and both are
    // refused a second time.
    EXPECT_EQ(Tickets(), 5);
    EXPECT_EQ(Send("POST", "events/votes_submit", {{"votes", votes}})["error"], 1003);
    EXPECT_FALSE(Send("POST", "events/double_voting_tickets").Contains("error"));
    EXPECT_EQ(Tickets(), 10);
    EXPECT_EQ(Send("POST", "events/double_voting_tickets")["error"], 1003);
}

// A queue grants nothing and replaces the last one, so its reply is not kept: a repeat of the request, which a client
// sends after a lost reply, is made again, and the queue last sent is paid once. A replay is still refused.
// A vote that answers a player's photo as a character's would count for nobody: its pair earns nothing.
TEST_F(EventRules, APairIsPaidOnlyWhenEachPlayersPhotoInItIsAnsweredAsItWasShown) {
    SetTickets(0);
    // True if at least one side is a player's photo; such a pair earns nothing when that side is
    // answered as a character's.
    const auto players = [](const Json& pair) {
        return pair["first"]["type"] == "user_photo" || pair["second"]["type"] == "user_photo";
    };
    Json queue = Send("GET", "events/vote_queue")["voting_queue"];
    const auto withPlayers = static_cast<int>(std::ranges::count_if(queue.Elements(), players));
    ASSERT_GT(withPlayers, 0);
    // One plain answer for each side of the queue, all claiming to be characters' photos.
    const Json::Array unnamed(2 * queue.Size(), Json::Object{{"type", "npc_photo"}});
    // The answers are accepted as a whole and only the pay is cut: with 2 of 5 pairs showing
    // players, 3 tickets are paid.
    ASSERT_FALSE(Send("POST", "events/votes_submit", {{"votes", unnamed}}).Contains("error"));
    EXPECT_EQ(Tickets(), static_cast<int>(queue.Size()) - withPlayers);

    queue = Send("GET", "events/vote_queue")["voting_queue"];
    // The first queue may have paid some tickets, so the full pay of the second is measured from
    // here.
    const int before = Tickets();
    ASSERT_FALSE(Send("POST", "events/votes_submit", {{"votes", AsShown(queue)}}).Contains("error"));
    EXPECT_EQ(Tickets(), before + static_cast<int>(queue.Size()));
}

TEST_F(EventRules, ARepeatedQueueRequestIsMadeAgainAndOnlyTheLastQueueIsPaid) {
    SetTickets(0);
    // The request is built by hand so that the very same one can be sent twice.
    OutsideClient::Request request = m_client.ForGame("GET", "app/v1/events/vote_queue");
    const Json first = m_client.Send(request).json["voting_queue"];
    // Sent again unchanged, the request is a replay and is refused. Signing it anew, as the next
    // step does, makes it acceptable.
    EXPECT_EQ(m_client.Send(request).json["error"], 5001);
    m_client.SignForGame(request);
    const Json again = m_client.Send(request).json["voting_queue"];
    ASSERT_EQ(first.Size(), 5u);
    ASSERT_EQ(again.Size(), 5u);
    // A kept reply would be the same queue; a different one shows that the request was carried out
    // again.
    EXPECT_NE(first, again);

    // The made-up entries of a queue are few for each prompt, and never one twice.
    for (const Json& queue : {first, again}) {
        std::set<int> shown;
        for (const Json& pair : queue.Elements()) {
            for (const char* side : {"first", "second"}) {
                if (pair[side]["type"] == "user_photo") {
                    // The insertion reports false if the id was already in the set, which is how
                    // an entry shown twice in one queue is caught. The set starts empty for each
                    // queue.
                    EXPECT_TRUE(shown.insert(pair[side]["event_data"]["id"].AsInt()).second) << queue.Dump();
                }
            }
        }
    }

    // Answers the second queue, which has replaced the first, and is paid once: 5 tickets and not
    // 10.
    const Json::Array votes = AsShown(again);
    EXPECT_FALSE(Send("POST", "events/votes_submit", {{"votes", votes}}).Contains("error"));
    EXPECT_EQ(Send("POST", "events/votes_submit", {{"votes", votes}})["error"], 1003);
    EXPECT_EQ(Tickets(), 5);
}

// A round's ticket bonus is paid for a video, and each spends one of the bonus's videos: five in a row, then one an
// hour.
TEST_F(EventRules, TheVotingTicketBonusRunsOutOfVideos) {
    SetTickets(0);
    // Plays one full round and returns the bonus's reply, so the caller decides whether the bonus
    // should succeed. The votes pay 5 tickets and a granted bonus 5 more.
    const auto round = [this] {
        const Json queue = Send("GET", "events/vote_queue")["voting_queue"];
        // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
        // value.
        EXPECT_EQ(queue.Size(), 5u);
        EXPECT_FALSE(Send("POST", "events/votes_submit", {{"votes", AsShown(queue)}}).Contains("error"));
        return Send("POST", "events/double_voting_tickets");
    };
    for (int video = 0; video < 5; ++video) EXPECT_FALSE(round().Contains("error")) << video;
    // Five rounds of ten. The sixth adds its five for votes before its bonus is refused, which
    // makes 55.
    EXPECT_EQ(Tickets(), 50);
    EXPECT_EQ(round()["error"], 9301);
    EXPECT_EQ(Tickets(), 55) << "the votes are paid, the bonus is not";
    // An hour brings back one video, so the next bonus is paid and the one after it refused.
    m_server->AdvanceClock(60 * 60);
    LogIn();
    EXPECT_FALSE(round().Contains("error"));
    EXPECT_EQ(round()["error"], 9301);
}

TEST_F(EventRules, ARunningEventOnlyTakesEntriesForItsOwnPrompts) {
    SetTickets(50);
    EXPECT_EQ(Enter("prompt.nothing_of_the_sort")["error"], 1003);
    // The prompt is a real one and the event is not, the reverse of the check above.
    const Json wrongEvent = Send("POST", "events/submit_photo",
                                 {{"event_id", "no_such_event"},
                                  {"prompt_id", "prompt.sofa_squad"},
                                  {"photo_data", "{}"},
                                  {"compressed", false},
                                  {"data_version", 5}});
    EXPECT_EQ(wrongEvent["error"], 1003);
    EXPECT_EQ(Tickets(), 50);
}

// A player enters a prompt again once the last entry's wait is up, as the game's entry button comes back on then,
// and not a second before: the refusal takes nothing, and another prompt takes an entry meanwhile.
TEST_F(EventRules, APromptTakesNoEntryWhileThePlayersLastEntryOfItWaitsForItsVotes) {
    SetTickets(40);
    const Json first = Enter(Prompt());
    ASSERT_FALSE(first.Contains("error")) << first.Dump();
    const std::int64_t due = first["event_photo"]["collection_time"].AsLong();
    ASSERT_EQ(due, StartTime + Day);
    EXPECT_EQ(Enter(Prompt())["error"], 12501);
    EXPECT_FALSE(Enter(OtherPrompt()).Contains("error")) << "another prompt waits on its own entries";
    // Moves to one second before the wait ends, 86399 seconds on, so that the next step of 1 lands
    // exactly on it.
    m_server->AdvanceClock(due - StartTime - 1);
    LogIn();
    EXPECT_EQ(Enter(Prompt())["error"], 12501) << "its wait's last second";
    // Forty less two entries of ten; the two refusals took nothing.
    EXPECT_EQ(Tickets(), 20);
    const auto entries = [&] {
        return Send("GET", "events/get_submitted", {{"event_id", RunningEvent()}})["event_photos"].Size();
    };
    // The refused entries were not kept either: one entry for each of the two prompts.
    EXPECT_EQ(entries(), 2u);
    m_server->AdvanceClock(1);
    const Json again = Enter(Prompt());
    ASSERT_FALSE(again.Contains("error")) << "its wait is up: " << again.Dump();
    // The clock stands exactly at the first entry's collection time, so the new wait runs a full
    // day from there.
    EXPECT_EQ(again["event_photo"]["collection_time"], due + Day);
    EXPECT_EQ(Enter(Prompt())["error"], 12501) << "the new entry waits in turn";
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(Tickets(), 10);
}

// An entry waits a day for its votes and an event runs three: a player who enters a prompt again as soon as its
// entry's wait is up makes three of it, under the four kept; a short wait is held to ten.
TEST(EventScoring, APromptKeepsAsManyEntriesAsItsEventsTimeLeavesRoomFor) {
    // The figures agree with the event's three days divided by the wait, rounded down, plus one,
    // and at most ten. A day gives 3 + 1 = 4, two days 1 + 1 = 2, half a day 6 + 1 = 7. A minute
    // would give 4321 and is held to 10, as is a wait of zero or less.
    const std::vector<std::pair<std::int64_t, int>> cases = {{Day, 4},     {Day - 1, 4}, {2 * Day, 2}, {3 * Day, 2},
                                                             {Day / 2, 7}, {60, 10},     {0, 10},      {-5, 10}};
    for (const auto& [wait, most] : cases) {
        EXPECT_EQ(Server::EventPhotos::MostEntriesOfAPrompt(Json::Object{{"submission_duration", wait}}), most) << wait;
    }
}

// Tables whose wait is short leave room for more entries than are kept: past the most, an entry already paid gives
// way to a new one, else the oldest, with its photo; another prompt's entries, the leaderboard's best score and the
// player's room for photos without a task are as they were. Each wait is ended here by moving its end.
TEST_F(EventRules, PastTheMostEntriesOfAPromptThePaidOrElseTheOldestGivesWayToANewOne) {
    // The event's wait is a day, for which four entries of a prompt are kept.
    const std::string prompt = Prompt();
    SetTickets(100);
    // Enters and then moves the entry's collection time back to StartTime. That frees the prompt
    // for the next entry at once and makes this one claimable, without moving the clock out of the
    // event.
    const auto entered = [&](const std::string& which) {
        const Json reply = Enter(which);
        EXPECT_FALSE(reply.Contains("error")) << reply.Dump();
        const int id = reply["event_photo"]["id"].AsInt();
        EXPECT_FALSE(
            m_client.Game("PATCH", "admin/v1/debug_events/photo", {{"photo_id", id}, {"collection_time", StartTime}})
                .Contains("error"));
        return id;
    };
    // The prompt's entries in the order the server lists them, which the checks below compare as
    // well as the ids.
    const auto kept = [&] {
        std::vector<int> ids;
        const Json listed = Send("GET", "events/get_submitted", {{"event_id", RunningEvent()}});
        for (const Json& entry : listed["event_photos"].Elements()) {
            if (entry["prompt_id"] == prompt) ids.push_back(entry["id"].AsInt());
        }
        return ids;
    };
    // An entry and its photo share one id, so this shows whether the photo of a dropped entry went
    // with it.
    const auto photos = [&] {
        std::set<int> ids;
        const Json feed = Send("GET", "photo_feed/all");
        for (const Json& photo : feed["photo_list_received"].Elements()) {
            ids.insert(photo["id"].AsInt());
        }
        return ids;
    };
    const auto leaderboard = Server::Schedule::LeaderboardOf(Server::Schedule::At(Kind::Photo, StartTime));
    // The player's own score: made-up players have ids from FirstUserId up, so the place with a
    // lower id is the player's. No such place gives -1, which the check for a positive best score
    // catches.
    const auto score = [&] {
        const Json scores =
            Send("GET", "leaderboard/get_leaderboard", {{"ref_id", leaderboard}})["leaderboard_entries"];
        for (const Json& place : scores["scores"].Elements()) {
            if (place["user_id"].AsLong() < Server::Rivals::FirstUserId) return place["score"].AsLong();
        }
        return std::int64_t{-1};
    };

    const int otherEntry = entered(OtherPrompt());
    std::vector<int> ids;
    for (int entry = 0; entry < 4; ++entry) ids.push_back(entered(prompt));
    EXPECT_EQ(kept(), ids);
    // Pays the second entry and not the first, so that giving way for being paid can be told from
    // giving way for being oldest.
    ASSERT_FALSE(Send("POST", "events/claim_photo", {{"photo_id", ids[1]}}).Contains("error"));
    const std::int64_t best = score();
    ASSERT_GT(best, 0);

    const int fifth = entered(prompt);
    EXPECT_EQ(kept(), (std::vector{ids[0], ids[2], ids[3], fifth})) << "the paid one gave way";
    // The entry is gone, so it cannot be claimed; it had been paid before it gave way.
    EXPECT_EQ(Send("POST", "events/claim_photo", {{"photo_id", ids[1]}})["error"], 1003);
    // None of the four kept entries is paid now, so age decides and the first one goes.
    const int sixth = entered(prompt);
    EXPECT_EQ(kept(), (std::vector{ids[2], ids[3], fifth, sixth})) << "then the oldest";

    // The other prompt's entry is older than all of these and stays, since prompts are counted
    // apart.
    EXPECT_EQ(photos(), (std::set{otherEntry, ids[2], ids[3], fifth, sixth}));
    EXPECT_EQ(score(), best);
    // Seven entries of ten tickets: one of the other prompt and six of this one.
    EXPECT_EQ(Tickets(), 30);
    const Json::Object photo{
        {"photo_data", R"({"c":[]})"}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}};
    // The whole allowance is still free after seven entries and two removals, and the photo after
    // it is refused as usual.
    for (int kept = 0; kept < Server::Photos::MostPhotosWithoutTask; ++kept) {
        ASSERT_TRUE(Send("POST", "photo/submit", photo).Contains("photoID")) << kept;
    }
    EXPECT_EQ(Send("POST", "photo/submit", photo)["error"], 1003);
}

TEST(EventScoring, TheRatingFollowsTheWorkingScoreAndTheShareOfVotes) {
    using namespace Server::EventPhotos;
    // 20 and three votes of four: 95, and 4.85 stars; no presentations count as half the votes.
    EXPECT_FLOAT_EQ(Score(20, {4, 3}, 100), 95);
    EXPECT_FLOAT_EQ(Rating(Score(20, {4, 3}, 100)), 4.85f);
    // With no presentations the share is taken as one half, so 20 + 50 = 70, where three of four
    // gave 20 + 75 = 95.
    EXPECT_FLOAT_EQ(Score(20, {0, 0}, 100), 70);
    // Five votes on one presentation would go far past the top; the score stops at 100.
    EXPECT_FLOAT_EQ(Score(40, {1, 5}, 100), 100);
    EXPECT_EQ(RewardColumn(69.9f), "minimum_reward");
    // The bounds belong to the higher column: 70 itself is already in the middle, while 69.9 is
    // still in the lowest.
    EXPECT_EQ(RewardColumn(70), "middle_reward");
    EXPECT_EQ(RewardColumn(90), "maximum_reward");
    // The made-up players' votes grow with the entry's time, and stop at its end.
    const Tally start = Votes(7, 20, 0, 100, 0, {});
    // The same entry at the end of its time, which runs from 0 to 100. The call above looked at
    // its very start, where no made-up votes exist yet.
    const Tally end = Votes(7, 20, 0, 100, 100, {});
    EXPECT_EQ(start.presentations, 0);
    EXPECT_GE(end.presentations, 12);
    EXPECT_LE(end.votes, end.presentations);
    // Long past the end the made-up presentations are the same as at the end, and the 2 real ones
    // passed in come on top.
    EXPECT_EQ(Votes(7, 20, 0, 100, 500, {2, 1}).presentations, end.presentations + 2);
}

TEST(RivalPhotos, AreStudioPhotosWithOneToThreeMadeUpCatsThatFollowFromTheirSeed) {
    // One gene of each of two types, so a made-up cat has no choice: the "p" of its genes must be
    // 5.
    const Json::Array genes = {Json::Object{{"id", 5}, {"type", 1}}, Json::Object{{"id", 101}, {"type", 2}}};
    const std::string photo = Server::RivalPhotos::Make("BedroomBed", 42, genes);
    EXPECT_EQ(photo, Server::RivalPhotos::Make("BedroomBed", 42, genes));
    // Made once, and then shared; a photo of other genes is another.
    const auto kept = Server::RivalPhotos::Kept("BedroomBed", 42, Server::RivalPhotos::PoolOf(genes));
    EXPECT_EQ(kept->photo, photo);
    EXPECT_EQ(kept->cats, static_cast<int>(Json::Parse(photo)["c"].Size()));
    // Compares the pointers and not the contents, so it holds only if the second call returns the
    // very object made by the first.
    EXPECT_EQ(kept, Server::RivalPhotos::Kept("BedroomBed", 42, Server::RivalPhotos::PoolOf(genes)));
    const Json::Array otherGenes = {Json::Object{{"id", 6}, {"type", 1}}};
    // The place and the seed are the same as before and only the genes differ, so a photo kept
    // without regard to the genes would be returned wrongly here.
    EXPECT_EQ(Server::RivalPhotos::Kept("BedroomBed", 42, Server::RivalPhotos::PoolOf(otherGenes))->photo,
              Server::RivalPhotos::Make("BedroomBed", 42, otherGenes));
    // Gathers the numbers of cats seen over forty seeds. The check at the end wants exactly 1, 2
    // and 3, so a missing number fails as well as an extra one.
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const Json record = Json::Parse(Server::RivalPhotos::Make("LivingSofa", seed, genes));
        const auto& cats = record["c"].Elements();
        counts.insert(cats.size());
        for (const Json& cat : cats) {
            EXPECT_EQ(cat["g"]["p"], 5);
            // Made-up cats have ids from 1,900,000,000 up; the forged photos above borrow one from
            // this range as another player's cat.
            EXPECT_GE(cat["c"].AsLong(), 1'900'000'000);
        }
        // The props are those of the template, whatever the seed; the cats are what is made up.
        EXPECT_EQ(record["f"], Json::Parse(Server::PhotoTemplates::Find("LivingSofa")->photoData)["f"]);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 3}));
}

}  // namespace

namespace {

// Goes through seven days in steps of six hours, both ends included, which makes 29 rounds of
// voting, entering and claiming. The sets remember what has been paid, so each reply can be
// checked against what is still owed.
TEST_F(EventRules, AWeekOfEventsStartsAndEndsOnScheduleAndPaysEachEntryAndLeaderboardOnce) {
    constexpr std::int64_t Step = 6 * 60 * 60;
    std::set<int> paid, leaderboardsClaimed, leaderboardsEntered;
    // Maps an entry's id to the time from which it can be claimed.
    std::map<int, std::int64_t> due;
    for (std::int64_t elapsed = 0; elapsed <= 7 * Day; elapsed += Step) {
        const std::int64_t now = StartTime + elapsed;
        const auto event = Server::Schedule::At(Kind::Photo, now);
        // An event includes its first second and not its last bound, so at the moment of change
        // the new event is the one running.
        ASSERT_LE(event.start, now);
        ASSERT_LT(now, event.end);

        // Votes always have pairs to vote on, of the event that runs now.
        const Json queue = Send("GET", "events/vote_queue")["voting_queue"];
        ASSERT_EQ(queue.Elements().size(), 5u) << elapsed;
        for (const Json& pair : queue.Elements()) {
            for (const char* side : {"first", "second"}) {
                if (pair[side]["type"] == "user_photo") {
                    EXPECT_EQ(pair[side]["event_data"]["event_id"], event.data.At("event_balancing_id"));
                }
            }
        }
        // Pays five tickets a step, so votes alone afford an entry every second step.
        ASSERT_FALSE(Send("POST", "events/votes_submit", {{"votes", AsShown(queue)}}).Contains("error"));

        // An entry whenever the tickets allow, of the first prompt whose last entry is done with its votes, and
        // each entry paid once its day is up.
        const bool lazy = event.data.At("event_balancing_id").AsString() == "lazy_sunday";
        // Declared outside the loop because the last reply, accepted or refused, is needed after
        // it.
        Json entered;
        for (const char* prompt : lazy ? std::array{"prompt.sofa_squad", "prompt.sunbathing",
                                                    "prompt.five_more_minutes", "prompt.if_it_fits"}
                                       : std::array{"prompt.top_cat", "prompt.ready_for_my_close_up",
                                                    "prompt.family_portrait", "prompt.caught_in_the_act"}) {
            entered = Send("POST", "events/submit_photo",
                           {{"event_id", event.data.At("event_balancing_id")},
                            {"prompt_id", prompt},
                            {"photo_data", OwnPhoto()},
                            {"compressed", false},
                            {"data_version", 5}});
            // Error 12501 means that this prompt still waits, so the next one is tried. Another
            // refusal, such as too few tickets, would be the same for all the prompts and ends the
            // search.
            if (!entered.Contains("error") || entered["error"] != 12501) break;
        }
        if (!entered.Contains("error")) {
            due[entered["event_photo"]["id"].AsInt()] = entered["event_photo"]["collection_time"].AsLong();
            leaderboardsEntered.insert(entered["event_photo"]["leaderboard"].AsInt());
        }
        // Claims every entry made so far at every step, including those not yet due and those
        // already paid, so that the refusals are checked along with the payments.
        for (const auto& [id, time] : due) {
            const Json claim = Send("POST", "events/claim_photo", {{"photo_id", id}});
            const bool ripe = now >= time && !paid.contains(id);
            EXPECT_EQ(claim.Contains("error"), !ripe) << id << " at " << elapsed;
            if (ripe) paid.insert(id);
        }
        for (const int leaderboard : leaderboardsEntered) {
            // A leaderboard pays nothing until its time is over, so a running one is passed by.
            if (now < Server::Schedule::ById(leaderboard)->end) continue;
            const Json claim =
                Send("POST", "leaderboard/get_leaderboard_rewards", {{"ref_id", std::to_string(leaderboard)}});
            // A repeated claim on a leaderboard is not an error, unlike one on an entry: the reply
            // simply has no reward.
            EXPECT_FALSE(claim.Contains("error"));
            // Compared before the id goes into the set, so a reward is expected the first time and
            // not again.
            EXPECT_EQ(claim.Contains("received_reward"), !leaderboardsClaimed.contains(leaderboard));
            leaderboardsClaimed.insert(leaderboard);
        }
        m_server->AdvanceClock(Step);
        LogIn();
    }
    // Twenty-nine rounds of votes earn 145 tickets, the price of fourteen entries. Those of the
    // last day are not yet due at the end, so the bound is set lower.
    EXPECT_GE(paid.size(), 10u);
    EXPECT_GE(leaderboardsClaimed.size(), 2u);
}

}  // namespace
