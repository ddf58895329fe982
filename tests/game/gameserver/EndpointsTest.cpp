/*
 * Checks the game server's clients in both directions: the exact request that a call sends, and
 * what the client makes of a given reply. Logging in uses the real local server, after which every
 * request gets an empty object unless a test has prepared an answer. Sent waits for an operation
 * and returns its request as one line, while Answer sets the reply for the next request. Replies
 * that are refused, incomplete or partly malformed are tried as well, because the clients differ
 * in what they keep from them.
 */
#include <gmock/gmock.h>

#include "game/balancing/economy/ReceivedReward.h"
#include "game/gameserver/services/CatServices.h"
#include "game/gameserver/services/EventServices.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/gameserver/services/StoreServices.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "support/OnlineTest.h"

namespace {

using namespace VOSK::Online;
using testing::ElementsAre;
using testing::Pair;

class Endpoints : public OnlineTest {
protected:
    Endpoints() {
        // Has to come before the catch-all reply, since logging in needs real answers and an empty
        // object would not do.
        LogIn();
        m_gameServer.Otherwise([](const auto&) { return Server::RawReply{.body = "{}"}; });
    }

    // The request as one line, from the API's version on.
    std::string Sent(const auto& operation) {
        // The operation must be finished before the list is read, as the last request recorded is
        // taken to be its own.
        Await(operation);
        const Server::RawRequest request = m_gameServer.Requests().back();
        const std::string target = request.target.substr(std::string_view("/vosk/app/v1").size());
        return request.method + " " + target + (request.body.empty() ? "" : " " + request.body);
    }

    // Good for one request. The next one gets the empty object again, which tests below use by
    // making the same call twice.
    void Answer(std::string body) { m_gameServer.Reply("", std::move(body)); }

    const AVOSKPhotoNodeService::Photo m_photo{.cats = {1, 2}, .items = {}, .nodeID = "n1", .photoJson = "{}"};
};

TEST_F(Endpoints, ArgumentsTravelInTheFormsThatTheServerExpects) {
    auto* cats = GetService<VOSKCatService>();
    auto* stalls = GetService<VOSKBreedingService>();
    EXPECT_EQ(Sent(cats->Rehome(7)), "DELETE /cats/7");
    // Flags have no common form: this one is the word True in the query, population_upgrade is the
    // string "True" in a body, and start is a plain JSON false. The expected lines are compared as
    // whole text, so the order of keys matters too.
    EXPECT_EQ(Sent(cats->Rehome(7, true)), "DELETE /cats/7?forced_rehome=True");
    EXPECT_EQ(Sent(cats->BringBack(7, true)), "DELETE /cats/7/location?skip_timer=0");
    EXPECT_EQ(Sent(cats->RenameCat(7, "Crème")), R"(PATCH /cats/7 {"name":"Crème"})");
    EXPECT_EQ(Sent(cats->ClearAnalyticsData(7)), R"(PATCH /cats/7 {"anx_data":null})");
    EXPECT_EQ(Sent(stalls->StartBreed(3, 1, 2, {}, false)),
              R"(PATCH /stalls/3 {"mother_id":1,"father_id":2,"breeding_modifiers":[]})");
    // The last two arguments leave no trace in the body: when there is nothing to say, their keys
    // are omitted rather than sent empty.
    EXPECT_EQ(Sent(stalls->SelectCatFromLitter(3, 812, 5, 2, "", 0)),
              R"(POST /stalls/3/cats/812 {"litter_id":5,"litter_size":2})");
    EXPECT_EQ(Sent(GetService<VOSKUserService>()->UpgradeCatPopulationLimit()),
              R"(PATCH /users {"population_upgrade":"True"})");
    // Migration data is sent as JSON text inside a string, so the braces are quoted.
    EXPECT_EQ(Sent(GetService<VOSKUserService>()->SetUserMigrationData({})), R"(PATCH /users {"migration_data":"{}"})");
    EXPECT_EQ(Sent(GetService<VOSKBuyMissingCostsService>()->BuyMissingCosts(0, {})),
              R"(POST /buy_missing_costs {"anx_meta":{}})");
    // Some names change on the way: nodeID becomes reference_id and photoJson becomes photo_data,
    // again as text.
    EXPECT_EQ(Sent(GetService<VOSKPhotoNodeService>()->SubmitPhotoEnd(m_photo, {})),
              R"(POST /photo_node/submit {"start":false,"active_skills_used":[],"photo_cats":[1,2],"photo_items":[],)"
              R"("reference_id":"n1","photo_data":"{}","compressed":false,"data_version":5})");
}

TEST_F(Endpoints, TheInboxIsFetchedOnceAtATimeInThePlayersLanguage) {
    Await(Ombrel::Localisation::LocalisationManager::Instance()->ChangeLanguage("french"));
    auto* inbox = GetService<VOSKInboxService>();
    const auto first = inbox->GetInboxMessages(false);
    // While the first fetch is unfinished a second call returns nothing to wait for. Sent then
    // completes the first, and the last line shows that a new fetch is allowed again.
    EXPECT_FALSE(inbox->GetInboxMessages(false));
    EXPECT_EQ(Sent(first), "GET /inbox?Accept-Language=fr,en;q%3D0.7,*;q%3D0.5");
    EXPECT_TRUE(inbox->GetInboxMessages(false));
}

TEST_F(Endpoints, ARewardBelongsToItsOwnReply) {
    auto* conversations = GetService<VOSKConversationService>();
    Answer(R"({"received_convo_reward": {"soft_currency": 5, "items": {"12": 3}}})");
    const auto reward = Await(conversations->RedeemConvoReward("hello"));
    EXPECT_EQ(reward->SoftCurrency, 5);
    EXPECT_THAT(reward->Items, ElementsAre(ItemQuantity{12, 3}));
    // The prepared reply is used up, so this one is empty, and no reward comes back in place of
    // the earlier one.
    EXPECT_FALSE(Await(conversations->RedeemConvoReward("hello")));

    // A conversation's reward may come beside another, but a claim yields only its own.
    const std::string twoRewards = R"({"received_convo_reward": {"soft_currency": 5}, "received_reward": {"xp": 2}})";
    Answer(twoRewards);
    EXPECT_EQ(Await(GetService<VOSKMissionService>()->ClaimObjective(1))->XP, 2);
    Answer(twoRewards);
    EXPECT_EQ(Await(conversations->RedeemConvoReward("hello"))->SoftCurrency, 5);
    // The reverse case: a reply with just a conversation's reward gives nothing to a caller that
    // reads received_reward.
    Answer(R"({"received_convo_reward": {"soft_currency": 5}})");
    EXPECT_FALSE(Await(GetService<VOSKPhotoNodeService>()->ClaimPlatinumReward("c1")));

    const std::string refusedWithReward = R"({"error": 15001, "received_reward": {"xp": 1}})";
    Answer(refusedWithReward);
    EXPECT_FALSE(Await(GetService<VOSKMissionService>()->CollectMission(1)));
    Answer(refusedWithReward);
    // Refused in the same way as the mission above, yet here the reward is kept. Sharing one reply
    // reader between the two would break one of them.
    EXPECT_TRUE(Await(GetService<VOSKRewardIVIService>()->RedeemIVI("store")));
}

TEST_F(Endpoints, OnlyARehomingThatWorkedIsAnnounced) {
    std::vector<int> rehomed;
    auto* cats = GetService<VOSKCatService>();
    cats->OnCatRehomed.Subscribe(nullptr, [&](int id) { rehomed.push_back(id); });
    // Only the first request gets the error. The second gets an empty object, which counts as
    // success: cat 2 is announced, and the missing currency reads as -1.
    Answer(R"({"error": 4006})");
    EXPECT_FALSE(Await(cats->Rehome(1)));
    EXPECT_EQ(Await(cats->Rehome(2))->SoftCurrency, -1);
    EXPECT_THAT(rehomed, ElementsAre(2));
}

TEST_F(Endpoints, APhotosScoreIsReadPieceByPiece) {
    // Malformed pieces are mixed in on purpose: the key x is no tag number and the bare 5 is no
    // boost. Each is skipped while its neighbours are read.
    Answer(R"({"tag_scores": {"12": 40, "7": 15, "x": 1}, "theme_tag_multipliers": {"3": 0.25, "1": 0.5},
               "total_score_boosts": [{"skill_id": "s1"}, 5], "tag_score_boosts": [{"cat_id": 4, "score_boost": 9}],
               "ordered_scoring_tags": [12, 7], "photo_score": {"likes": 31}, "photoID": 8})");
    const auto score = Await(GetService<VOSKPhotoNodeService>()->SubmitPhotoStart(m_photo));
    // Tag scores come out sorted by tag, 7 before 12, although the reply has them the other way
    // round. The multipliers keep the reply's order, 3 before 1.
    EXPECT_THAT(score.TagScores, ElementsAre(Pair(7, 15), Pair(12, 40)));
    EXPECT_THAT(score.ThemeTagMultipliers, ElementsAre(Pair(3, 0.25f), Pair(1, 0.5f))) << "in the reply's order";
    // Fields that the reply leaves out take defaults, -1 for the numbers and an empty text for the
    // skill.
    EXPECT_THAT(score.TotalScoreBoosts, ElementsAre(testing::FieldsAre("s1", -1, -1.0f)));
    EXPECT_THAT(score.TagScoreBoosts, ElementsAre(testing::FieldsAre(4, "", -1, 9)));
    EXPECT_THAT(score.OrderedScoringTags, ElementsAre(12, 7));
    EXPECT_EQ(score.TotalLikes, 31);
    EXPECT_EQ(score.PhotoID, 8);

    Answer(R"({"error": 12000, "photoID": 9})");
    const auto refused = Await(GetService<VOSKPhotoNodeService>()->SubmitPhotoEnd(m_photo, {}));
    EXPECT_FALSE(refused.Successful);
    // The refused reply does carry an ID, 9, but it must not be passed on as if a photo had been
    // stored.
    EXPECT_EQ(refused.PhotoID, 0);
}

TEST_F(Endpoints, APhotoTooLongToStoreIsReportedAndStillSent) {
    // One character below the limit, so it must not be logged. The single log line expected
    // further down belongs to the 6000 characters sent next, and both requests are still counted.
    Await(GetService<VOSKPhotoService>()->SubmitPhoto(std::string(5999, 'x'), ""));
    EXPECT_EQ(Await(GetService<VOSKPhotoService>()->SubmitPhoto(std::string(6000, 'x'), "")), -1);
    EXPECT_EQ(Logged("this will fail to store the data"), 1);
    EXPECT_EQ(m_gameServer.Requests("/photo/submit").size(), 2u);
}

TEST_F(Endpoints, RecordsHoldWhatTheReplyGave) {
    // The entry that is not a pair is dropped, and the two others keep their order.
    Answer(R"({"gacha_results": {"items": [[101, 2], "junk", [205, 1]]}})");
    EXPECT_THAT(Await(GetService<VOSKGachaService>()->PurchaseGacha("g", 2, 0)).GachaItemResults,
                ElementsAre(Pair(101, 2), Pair(205, 1)));

    // An empty reply holds no cat, so the result is -1. When a cat does come, its ID is both
    // returned and written to the profile.
    EXPECT_EQ(Await(GetService<VOSKNUFService>()->SelectStartingKitten("a")), -1);
    Answer(R"({"cat": {"id": 41, "rating": 1, "tag_quality_distribution": "even"}})");
    EXPECT_EQ(Await(GetService<VOSKNUFService>()->SelectStartingKitten("a")), 41);
    EXPECT_EQ(PlayerProfile::GetInt("tutorial:kitten"), 41);

    // One body, two readings: the leaderboard service discards the entries of a refused reply,
    // while the trends service still hands them over.
    const std::string refusedWithScores = R"({"error": 15001, "leaderboard_entries": {"scores": [{}]}})";
    Answer(refusedWithScores);
    EXPECT_FALSE(Await(GetService<VOSKLeaderboardService>()->GetLeaderboardEntries(1)).Entries);
    Answer(refusedWithScores);
    EXPECT_TRUE(Await(GetService<VOSKTrendsService>()->GetLeaderboardEntries(1)).Entries);
}

}  // namespace
