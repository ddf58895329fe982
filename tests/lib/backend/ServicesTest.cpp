/*
 * Runs the services for messages, events, rewards, configuration, consent, achievements, names and
 * devices against the canned server. A test queues its replies, awaits the calls and checks the
 * result, the request and what the service still holds afterwards. Replies are used in the order
 * they were queued, so a call that makes two requests needs two answers set beforehand. Where
 * Restart and Start are called, the service must find its earlier data in storage. Much of the
 * checking concerns bad input: which entry is skipped, and which held data survives a refusal.
 */
#include "engine/base/Crypto.h"
#include "lib/backend/BackEndClientTest.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/services/AchievementService.h"
#include "lib/backend/services/DeviceService.h"
#include "lib/backend/services/PurifyService.h"
#include "lib/backend/services/config/RemoteConfigService.h"
#include "lib/backend/services/consent/ConsentService.h"
#include "lib/backend/services/events/LimitedTimeEventService.h"
#include "lib/backend/services/events/RewardService.h"
#include "lib/backend/services/inbox/MessagingService.h"
#include "lib/notifications/PushNotifications.h"

namespace {

using namespace Ombrel::Solvane::Services;
using testing::ElementsAre;
using PayloadState = RemoteConfigResource::PayloadState;

// An error entry alone makes a reply a failure, whatever its status, so this stands for a server
// that answers but refuses.
constexpr const char* Refusal = R"({"error": {"code": 1001, "message": "No"}})";

class BackEndServices : public BackEndClientTest {
protected:
    // Without an end time the record carries 0, which the purge test relies on for its first two
    // events.
    static std::string EventRecord(int id, std::string_view hash, std::int64_t endTime = 0) {
        return fmt::format(R"({{"id": {}, "hash": "{}", "type": 258, "data": {{}}, "end_time": {}}})", id, hash,
                           endTime);
    }

    static std::vector<std::string> Hashes(const std::optional<LimitedTimeEventService::EventList>& events) {
        std::vector<std::string> hashes;
        // value() throws when the refresh gave no list, so a failed refresh cannot pass for an
        // empty one. The order of the service is kept.
        for (const auto& event : events.value()) hashes.push_back(event->Hash);
        return hashes;
    }

    // Builds one resource named "r" with a payload. Only the address and checksum vary; the
    // version stays "1", so repeated replies describe the same resource.
    static std::string Resources(const std::string& url, std::uint32_t crc) {
        return fmt::format(R"({{"resources": [{{"resource_name": "r", "resource_version": "1", "payload":
            {{"guid": "g", "id": 1, "url": "{}", "hash": "h", "alias": "a", "crc": {}, "version": 1}}}}]}})",
                           url, crc);
    }
};

TEST_F(BackEndServices, TheInboxSkipsWhatItCannotReadAndTakesAMissingListAsEmpty) {
    auto& inbox = Service<MessagingService>();
    // User message "b" has no id and is skipped with one log entry. App message "c" has none
    // either but is kept, so the id is required just for user messages.
    Answer(
        R"({"user": [{"guid": "a", "type": 1, "id": 7, "starts": "60", "localisation": null}, {"guid": "b", "type": 1}],
               "app": [{"guid": "c", "type": 0, "localisation": [{"en": "Hello", "fr": 5}]}]})");
    EXPECT_TRUE(Await(inbox.RefreshMessages({}, "android")));
    const MessageList messages = inbox.AllMessages();
    ASSERT_EQ(messages.size(), 2u);
    // App messages come first although the reply lists them last. The French text is a number, so
    // its key stays with null as value.
    EXPECT_EQ(Json(messages[0]->Localisation).Dump(), R"([{"en":"Hello","fr":null}])");
    EXPECT_EQ(messages[1]->RecipientID, 42);
    // The start is sent as the string "60" and read as seconds since 1970, hence one minute past
    // midnight.
    EXPECT_EQ(messages[1]->StartAt, DateTime(1970, 1, 1, 0, 1));
    EXPECT_EQ(Logged("Can't parse message"), 1);

    // The app message cannot be marked as read; the user message can, by its id of 7.
    EXPECT_FALSE(Await(messages[0]->MarkMessageRead()));
    EXPECT_TRUE(Await(messages[1]->MarkMessageRead()));
    EXPECT_EQ(LastSent(), R"(/inbox/v1.1/set_read/user {"id":7})");

    Answer(Refusal);
    // A refused refresh reports failure but leaves the two held messages in place.
    EXPECT_FALSE(Await(inbox.RefreshMessages()));
    EXPECT_EQ(inbox.AllMessages().size(), 2u);
}

TEST_F(BackEndServices, TheOlderInboxesKeepTheirOwnForms) {
    auto& oldest = Service<Deprecated::V1::MessagingService>();
    // Here a user message without msg_id is kept and only the bare 3 is dropped. Marking that
    // message as read then fails.
    Answer(R"({"messages": [{"guid": "g", "type": 1, "msg_id": 4, "read": true}, {"guid": "h", "type": 1}, 3]})");
    Await(oldest.RefreshMessages());
    ASSERT_EQ(oldest.Messages().size(), 2u);
    EXPECT_TRUE(oldest.Messages()[0]->IsUserMessage() && oldest.Messages()[0]->IsRead);
    EXPECT_FALSE(Await(oldest.MarkMessageRead(oldest.Messages()[1])));

    // The push here has a title and no message, and the body goes out without it. The newer
    // service below is given both and sends them. The expiry also changes unit, from days to
    // minutes.
    Await(oldest.SendUserMessageWithPush(5, {}, 1, 7, {.Title = "Hi"}));
    EXPECT_EQ(LastSent(), R"(/inbox/user_send_user_message {"content":{},"type":1,"user_id":5,"expiry_days":7})");
    Await(Service<MessagingService>().SendUserMessageWithPush(5, {}, 1, 60, {"Hi", "There"}));
    EXPECT_EQ(LastSent(), R"(/inbox/v1.1/send_message/user {"content":{},"type":1,"user_id":5,"expiry_mins":60,)"
                          R"("push_notification":{"title":"Hi","message":"There"}})");
}

TEST_F(BackEndServices, OnlyNewAndChangedEventsAreFetchedAndAllOutliveARestart) {
    // The record with just an id of 9 cannot be read and must not spoil the other two.
    Answer(R"({"events": [)" + EventRecord(1, "a") + "," + EventRecord(2, "b") + R"(, {"id": 9}]})");
    EXPECT_THAT(Hashes(Await(Service<LimitedTimeEventService>().RefreshEvents({1, 2}, false))), ElementsAre("a", "b"));

    Restart();
    Start();
    auto& events = Service<LimitedTimeEventService>();
    Answer(R"({"changed_hashes": []})");
    // Nothing changed, so both events come from storage. The repeated 1 appears once in the
    // request and once in the result.
    EXPECT_THAT(Hashes(Await(events.RefreshEvents({1, 1, 2}, false))), ElementsAre("a", "b"));
    EXPECT_EQ(LastSent(), R"(/event/v1/hashes/valid {"hashes":{"1":"a","2":"b"}})");

    // The number 2 marks event 2 as changed, but the string "1" has no effect: event 1 is not
    // fetched again and keeps hash "a".
    Answer(R"({"changed_hashes": [2, "1"]})");
    Answer(R"({"events": [)" + EventRecord(2, "b2") + "," + EventRecord(3, "c") + "]}");
    // Fetched events come first, in the order of the reply, followed by the one that was already
    // held.
    EXPECT_THAT(Hashes(Await(events.RefreshEvents({1, 2, 3}, false))), ElementsAre("b2", "c", "a"));
    EXPECT_EQ(LastSent(), R"(/event/v1/ids/get {"ids":[3,2]})");

    Answer(R"({"events": [)" + EventRecord(1, "a2") + "," + EventRecord(4, "d") + "]}");
    // Negative arguments are left out, which gives the empty body. The reply renews event 1,
    // already held, but does not add event 4 to the current ones.
    Await(events.GetPastEventsUnAuthed(-1, -1));
    EXPECT_EQ(m_server.Requests().back().body, "{}");
    EXPECT_EQ(events.CurrentEvents().at(1)->Hash, "a2");
    EXPECT_FALSE(events.CurrentEvents().contains(4));
}

TEST_F(BackEndServices, EndedEventsArePurgedOnlyByAReliableClock) {
    auto& events = Service<LimitedTimeEventService>();
    Answer(R"({"events": [)" + EventRecord(1, "a") + "," + EventRecord(2, "b") + "," +
           EventRecord(3, "c", StartTime - 60) + "]}");
    Await(events.RefreshEvents({1, 2, 3}, true));
    // The server's time has not been obtained yet, so the purge refuses to run.
    EXPECT_FALSE(events.PurgeAllExpiredEvents(0));

    Answer(fmt::format(R"({{"utc": {}}})", StartTime));
    Service<TimeService>().Synchronise(true);
    PumpUntilQuiet();
    // Event 1, with an end time of 0, is removed. Event 2 has the same end but is spared by the
    // list, and event 3 ended only 60 seconds ago, which the margin of 1 still covers.
    EXPECT_TRUE(events.PurgeAllExpiredEvents(1, {2}));
    EXPECT_THAT(events.CurrentEvents(), ElementsAre(testing::Key(2), testing::Key(3)));
}

TEST_F(BackEndServices, AnEventsStandingIsReadWholeOrNotAtAll) {
    auto& events = Service<LimitedTimeEventService>();
    const auto event = std::make_shared<LimitedTimeEvent>();
    event->ID = 500001;

    Answer(R"({"submissions": [{"name": "500001", "rank": 3, "highscore": true, "score": 900}, {"rank": 1}]})");
    const auto submitted = Await(events.SubmitScoreForEvent(event, 900, ""));
    // Empty metadata is left out of the body; the "m" of the second submission is sent.
    EXPECT_EQ(LastSent(), R"(/event/v1/submit_score {"score":900,"event_id":500001})");
    ASSERT_EQ(submitted->Submissions.size(), 1u);
    EXPECT_EQ(submitted->Submissions[0].Rank, 3);
    // The entry with only a rank is dropped and reported as an error beside the good one.
    EXPECT_EQ(submitted->Error->Description, "Bad Data on Leaderboard Response!");
    Answer(R"({"error": {"code": 1000, "message": "The player's photos scored less"}})");
    // A refusal still returns a result object, with the server's code in Error.
    EXPECT_EQ(Await(events.SubmitScoreForEvent(event, 901, "m"))->Error->ResponseErrorCode, 1000);
    EXPECT_THAT(LastSent(), testing::HasSubstr(R"("score_metadata":"m")"));

    Answer(R"({"score": 900, "rank": 3, "partition": 2, "reward": {"items": [{"amount": 1, "data": "d"}]}})");
    const auto reward = Await(events.GetRankedRewardData(event));
    EXPECT_EQ(reward->Rank, 3);
    EXPECT_EQ(reward->Partition, 2);
    EXPECT_EQ(reward->Reward->Items.at(0).Data, "d");
    // Partition and reward are missing, so nothing is taken over: the rank stays 0 although the
    // reply says 2. RequestResult is still set, so callers must not take it as proof of a
    // standing.
    Answer(R"({"score": 10, "rank": 2})");
    const auto partial = Await(events.GetRankedRewardData(event));
    EXPECT_EQ(partial->Rank, 0);
    EXPECT_TRUE(partial->RequestResult);

    Users().SetCurrentUser(nullptr);
    EXPECT_FALSE(Await(events.GetRankedRewardData(event)));
    EXPECT_FALSE(Await(events.SubmitScoreForEvent(event, 1, "")));
    // Two submissions and two reward reads were sent; without a current user the last two calls
    // stop before the server.
    EXPECT_EQ(m_server.Requests().size(), 4u);
}

TEST_F(BackEndServices, AClaimGivesItsRewardOrItsReason) {
    Answer(R"({"guid": "x", "lb_min_rank": 1, "items": [1, {"type": 2, "amount": 5}]})");
    // The item that is a bare number is skipped, and the reward's guid is not written back.
    EXPECT_EQ(Await(Service<RewardService>().ClaimReward("x")).Reward->ToDataTree().Dump(),
              R"({"items":[{"type":2,"amount":5,"data":null}],"lb_min_rank":1})");
    Answer(R"({"error": {"code": 30011, "message": "Claimed"}})");
    const auto again = Await(Service<RewardService>().ClaimReward("x"));
    // A refused claim has no reward, so the reason has to be read from ResponseStatus.
    EXPECT_FALSE(again.Reward);
    EXPECT_EQ(again.ResponseStatus->ResponseErrorCode, 30011);
}

TEST_F(BackEndServices, ConfigurationIsThereOfflineAndIsReplacedWhole) {
    // The entry without a version is dropped, so the later request names just "a" and "b". In "a"
    // the value 5 is no string and is left out of the data.
    Answer(R"({"resources": [{"resource_name": "a", "resource_version": "1", "key_values": {"k": "v", "n": 5}},
                             {"resource_name": "b", "resource_version": "2"}, {"resource_name": "nameless"}]})");
    EXPECT_TRUE(Await(Service<RemoteConfigService>().RequestLatestConfig(true)));

    Restart();
    Start();
    auto& config = Service<RemoteConfigService>();
    Answer(Refusal);
    EXPECT_FALSE(Await(config.RequestLatestConfig(false)));
    EXPECT_THAT(LastSent(), testing::HasSubstr(R"("resource_versions":{"a":"1","b":"2"})"));
    // This pointer is kept across the next request to show that a resource is updated in place for
    // those who hold it.
    const auto held = config.GetResource("a");
    EXPECT_EQ(held->State, RemoteConfigResource::ResourceState::LoadedOffline);

    Answer(R"({"resources": [{"resource_name": "a", "resource_version": "3"}]})");
    Await(config.RequestLatestConfig(false));
    EXPECT_EQ(held->Version, "3");
    // The new reply has no key_values, and the old pair stays under the new version. Resource "b"
    // is not listed any more and is gone.
    EXPECT_THAT(held->ResourceData, ElementsAre(testing::Pair("k", "v")));
    EXPECT_FALSE(config.GetResource("b"));
}

TEST_F(BackEndServices, APayloadIsDownloadedOnceAndOnlyIfItIsSafeAndWhole) {
    auto& config = Service<RemoteConfigService>();
    const std::string url = m_server.Address() + "/cats.BUNDLE";
    // The last column is the running total of downloads, so the order of rows matters. A remote
    // plain HTTP address is not fetched at all; a wrong checksum fails after one download; the
    // right one needs a second; the same payload again needs none.
    const std::tuple<std::string, std::uint32_t, PayloadState, std::size_t> steps[] = {
        {"http://example.com/cats.bundle", 1, PayloadState::Error, 0},
        {url, 2, PayloadState::Error, 1},
        {url, Crypto::Crc32("{}"), PayloadState::Downloaded, 2},
        {url, Crypto::Crc32("{}"), PayloadState::Downloaded, 2},
    };
    for (const auto& [address, crc, state, downloads] : steps) {
        Answer(Resources(address, crc));
        // The whole request counts as failed when its payload ends in an error.
        EXPECT_EQ(Await(config.RequestLatestConfig(true)), state == PayloadState::Downloaded);
        EXPECT_EQ(config.GetResource("r")->PayloadLoadedState(), state);
        EXPECT_EQ(m_server.Requests(".BUNDLE").size(), downloads);
    }
}

TEST_F(BackEndServices, ConsentIsReplacedOnlyByAnAnswer) {
    auto& service = Service<ConsentService>();
    // Only the status varies. The key "incenvitised" must keep this spelling, since the flag is
    // read from it.
    const auto reply = [](std::string_view status) {
        return fmt::format(R"({{"status": "{}", "action": "OPT_IN",
            "messages": [{{"message_type": "consent_message_default", "message": "May we?"}}],
            "consent": {{"name": 5, "priority": "2", "consent_scheme": {{"opt": {{"incenvitised": true,
                         "ads_interaction": "set_do_not_sell", "user_action_type": "opt_out"}}}}}}}})",
                           status);
    };
    Answer(reply("pending"));
    const auto consent = Await(service.CheckConsentStatus());
    // The name 5 is read as text and the priority "2" as a number. The reply's OPT_IN does not
    // show up: the user action is still None.
    EXPECT_EQ(consent->ToString(),
              "Consent entity: [Name]: 5, [Priority]: 2, [Scheme ID]: , [User Action Type]: UserCanOptOut, [Status]: "
              "Pending, [User Action]: None, [Is Incentivised]: True, [Default String]: May we?");
    EXPECT_EQ(consent->AdsInteraction, ConsentAdsInteraction::SetDoNotSell);

    Answer(reply("perhaps"));
    // An unknown status throws instead of falling back to a default.
    EXPECT_THROW(Await(service.CheckConsentStatus()), std::runtime_error);
    Answer(Refusal);
    EXPECT_FALSE(Await(service.UpdateConsent(ConsentAction::OptOut)));
    // The update was refused, yet the player's choice is already on the consent held here, which
    // also shows that the exception above did not discard it.
    EXPECT_EQ(service.CurrentConsent()->UserAction, ConsentAction::OptOut);

    // An explicit null is an answer too, and clears the held consent.
    Answer(R"({"consent": null})");
    Await(service.CheckConsentStatus());
    EXPECT_FALSE(service.CurrentConsent());
}

TEST_F(BackEndServices, AnAchievementIsAwardedOnce) {
    auto& achievements = Service<AchievementService>();
    m_server.Reply("/user/list", R"({"data": [{"id": 1, "achievement_id": 7, "name": "First"}]})");
    Await(achievements.AwardAchievementByName("First"));
    Await(achievements.AwardAchievementByName("First"));
    Await(achievements.AwardAchievementById(7));
    EXPECT_EQ(Await(achievements.GetUserAchievements()).size(), 1u);
    // Two requests cover three awards and the final read, so the repeated awards, by name or by ID
    // 7, are settled from what the service already holds.
    EXPECT_EQ(m_server.Requests().size(), 2u);
}

TEST_F(BackEndServices, TheNameFilterLetsANameThroughWhenItIsDown) {
    Answer(Refusal);
    // On a refusal the text comes back untouched, spaces included. The next call, for which no
    // refusal is set, gives no text at all, so callers must be ready for both.
    EXPECT_EQ(Await(Service<PurifyService>().PurifyString(" As typed ")), " As typed ");
    EXPECT_EQ(Await(Service<PurifyService>().PurifyString("No answer")), std::nullopt);
}

TEST_F(BackEndServices, ThePushTokenIsSentUntilItIsAccepted) {
    auto& device = Service<DeviceService>();
    Await(device.RegisterDeviceInformation());
    // Only the first token upload is refused. Receiving the token starts that upload without a
    // task to await, hence the pumping.
    m_server.Reply("/apn", Refusal);
    Ombrel::Notifications::PushNotifications::Instance()->OnTokenReceived("push");
    PumpUntilQuiet();
    Await(device.RegisterDeviceInformation());
    Await(device.RegisterDeviceInformation());
    EXPECT_EQ(m_server.Requests("/device/set").size(), 3u);
    // The refused upload is repeated by the next registration and accepted; the registration after
    // that sends no token. The device information itself goes out all three times.
    EXPECT_EQ(m_server.Requests("/apn").size(), 2u);
}

}  // namespace
