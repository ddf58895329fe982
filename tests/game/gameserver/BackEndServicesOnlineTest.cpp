/*
 * Calls back-end clients for private and public player state, blobs, leaderboards and polls, and
 * checks what comes back from a real local server. Each test logs in first, fetches its client
 * through Service and waits for every request before making the next, because later checks read
 * what earlier requests stored. The private-state test adds a second client for the same player to
 * stage a conflict. The poll test restarts the server with its own data before logging in.
 */
#include "lib/backend/core/identity/User.h"
#include "lib/backend/services/leaderboards/DeprecatedLeaderboardService.h"
#include "lib/backend/services/leaderboards/LeaderboardService.h"
#include "lib/backend/services/polls/PollService.h"
#include "lib/backend/services/storage/AWSServicesService.h"
#include "lib/backend/services/storage/BlobService.h"
#include "lib/backend/services/storage/PrivateUserStateService.h"
#include "lib/backend/services/storage/PublicUserServices.h"
#include "support/OnlineTest.h"

// The back end's clients that the game itself does not call, each against the real local back end.

namespace {

using namespace Ombrel::Solvane::Services;

/// A device's storage that lives only as long as the test.
class HeldLocally : public IPrivateUserStateLocalDataHandler {
public:
    Stored LoadLocalData() override { return stored; }
    // The data may be null, in which case the version and the flag are updated and the data saved
    // earlier is kept.
    void SaveLocalData(const std::string& version, bool writtenToServer, const Json::Object* data) override {
        stored.version = version;
        stored.writtenToServer = writtenToServer;
        if (data) stored.data = *data;
    }

    Stored stored;
};

class BackEndServicesOnline : public OnlineTest {
protected:
    // Gets the client from the manager or adds it on first use, so repeated calls within a test
    // talk to one instance and see its state.
    template <class T>
    T& Service() {
        return *Online().SolvaneManager()->GetOrAddService<T>();
    }
    /// Another device of the same player.
    std::shared_ptr<PrivateUserStateService> SecondDevice() {
        // Made directly rather than through Service, which would hand back the first device's
        // client. Its storage is separate as well, so the two devices share nothing but the
        // account on the server.
        auto device = std::make_shared<PrivateUserStateService>();
        Online().SolvaneManager()->AddService(device);
        device->InitialiseLocalData(std::make_shared<HeldLocally>());
        return device;
    }
    std::int64_t PlayerID() const { return Online().SolvaneUser()->SolvaneID; }
};

TEST_F(BackEndServicesOnline, APrivateStateChangedOnTwoDevicesIsSettledByTheirChoice) {
    LogIn();
    auto& first = Service<PrivateUserStateService>();
    first.InitialiseLocalData(std::make_shared<HeldLocally>());
    first.SetUserStateData("coins", 5);
    // This first write gives the server its version of the state, with 5 coins. Without it the
    // second device would have nothing to conflict with.
    const auto written = Await(first.Synchronise(false));
    ASSERT_TRUE(written && written->Success);
    EXPECT_FALSE(first.LocalDataKey().empty());

    const auto second = SecondDevice();
    // This device has not read the server since the first one wrote, so its 7 is based on no known
    // version. The synchronise gets an answer, but as a conflict, and the server's 5 is kept
    // beside the local 7 for the choice.
    second->SetUserStateData("coins", 7);
    const auto refused = Await(second->Synchronise(false));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->SyncState, PrivateUserStateService::SyncState::ConflictedServer);
    EXPECT_EQ(second->ServerData().value()["coins"], 5);
    // Choosing Client settles it in favour of this device, and its 7 replaces the 5 on the server.
    EXPECT_EQ(Await(second->Resolve(PrivateUserStateService::ResolveChoice::Client))->SyncState,
              PrivateUserStateService::SyncState::UpToDate);

    // The first device has changed nothing since its own write, so there is no conflict to settle:
    // it moves from 5 to 7, and both devices end with the same key.
    const auto read = Await(first.Synchronise(false));
    EXPECT_EQ(read->SyncState, PrivateUserStateService::SyncState::UpToDate);
    EXPECT_EQ(first.GetUserStateData("coins"), 7) << "an unchanged copy takes the server's newer one";
    EXPECT_EQ(first.LocalDataKey(), second->LocalDataKey());
}

TEST_F(BackEndServicesOnline, APlayersPublicTextsAreReadBackFromEachStore) {
    LogIn();
    EXPECT_TRUE(Await(Service<PublicUserStateService>().SetCurrentUserState("Napping")));
    // The second ID belongs to a player without a stored state. It is left out of the answer and
    // causes no failure, so two IDs give one result.
    const auto states = Await(Service<PublicUserStateService>().FetchStates({PlayerID(), PlayerID() + 1000}));
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), 1u);
    EXPECT_EQ(states->front()->State, "Napping");

    EXPECT_TRUE(Await(Service<PublicUserStorageService>().SetCurrentUserStorage("{\"badge\": 3}")));
    // This store reports through a result with a success flag and the HTTP code, where the state
    // service above gives back an optional list.
    const UserStorageResult stores = Await(Service<PublicUserStorageService>().FetchStores({PlayerID()}));
    EXPECT_TRUE(stores.IsSuccessful);
    EXPECT_EQ(stores.ErrorCode, 200);
    ASSERT_EQ(stores.UserStores.size(), 1u);
    // The text happens to be JSON but is stored as plain text, and has to come back character for
    // character.
    EXPECT_EQ(stores.UserStores.front()->State, "{\"badge\": 3}");
}

TEST_F(BackEndServicesOnline, ABlobSlotIsHandedOutUnderThePlayersCloudIdentity) {
    LogIn();
    // The blob path starts with this identity, so it has to be obtained before a slot can be asked
    // for.
    const auto identity = Await(Service<AWSServicesService>().LoginToCognito());
    ASSERT_TRUE(identity);
    const auto slot = Await(Service<BlobService>().GetNewBlob("photo", *identity));
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Path.starts_with(identity->IdentityID + "/photo/")) << slot->Path;
    EXPECT_EQ(Await(Service<BlobService>().GetBlobs(""))->size(), 1u);

    // An identity that is not the player's own gets no slot.
    EXPECT_FALSE(Await(Service<BlobService>().GetNewBlob("photo", {.IdentityID = "someone-else"})));
    EXPECT_TRUE(Await(Service<BlobService>().DeleteBlobs("photo")));
    // After deletion the list is still returned, but empty; a missing list would mean that the
    // request failed.
    EXPECT_TRUE(Await(Service<BlobService>().GetBlobs("photo"))->empty());
}

TEST_F(BackEndServicesOnline, EveryGenerationOfLeaderboardsRanksWhatTheServerCounted) {
    LogIn();
    auto& current = Service<Leaderboard::LeaderboardService>();
    // The submitted million is not taken over. The server ranks by what it has counted for this
    // player, so the score must come out lower.
    const auto submitted = Await(current.Submit(1'000'000, "cat_count"));
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->Rank, 1);
    EXPECT_LT(submitted->Score, 1'000'000) << "the server's own count";
    const auto read = Await(current.GetScores(
        {.requestType = Leaderboard::ScoreRequestType::LeadersAndAroundMe, .leaderboardName = "cat_count"}));
    // AroundMeScores is optional and is filled because the request asked for both leaders and
    // neighbours. With one player on the board, each list holds that player alone.
    ASSERT_TRUE(read && read->AroundMeScores);
    ASSERT_EQ(read->Scores.size(), 1u);
    EXPECT_EQ(read->Scores.front().UserId, PlayerID());
    EXPECT_EQ(read->AroundMeScores->size(), 1u);
    EXPECT_EQ(read->LeaderboardInfo->NumPartition, 1);

    // Again the server's count wins: 5 is submitted and 1 is returned, the level of a new player.
    EXPECT_EQ(Await(Service<Deprecated::V1_1::LeaderboardService>().Submit(5, "player_level"))->Score, 1);
    auto& first = Service<Deprecated::V1::LeaderboardService>();
    const auto posted = Await(first.PostScore(5, "player_level"));
    ASSERT_TRUE(posted);
    // A reply without an error part counts as a success, so a default status stands in for it and
    // the comparison works in both cases.
    EXPECT_EQ(posted->Error.value_or(Ombrel::RequestManager::ResponseStatus()).ErrorType,
              Ombrel::RequestManager::ResponseErrorType::NoError);
    ASSERT_EQ(posted->Submissions.size(), 1u);
    const auto board = Await(first.RequestLeaderboardRanks({1}, "player_level", true, true));
    ASSERT_TRUE(board);
    ASSERT_EQ(board->Scores.size(), 1u);
    EXPECT_EQ(board->Scores.front().Rank, 1);
    EXPECT_EQ(board->UserPartition, 0);
}

TEST_F(BackEndServicesOnline, APollIsListedAnsweredAndCounted) {
    const std::int64_t now = DateTime::UtcNow().ToUnixSeconds();
    // The running server is stopped and the poll file written before a new one is started on the
    // same folder, so that the new one finds the poll. Logging in comes after that, so the session
    // belongs to the new server.
    m_server.reset();
    Files::Write(m_folder / "server/backend.json", fmt::format(R"({{"polls": [{{"id": 4, "name": "Coats",
        "event": {{"id": 40, "name": "Coat week", "start": {}, "end": {}}},
        "questions": [{{"language": "en", "name": "coat", "responses": ["Tabby", "Calico"]}}]}}]}})",
                                                               now - 60, now + 86400));
    m_server.emplace(Server::Options{.dataDir = m_folder / "server",
                                     .clock = [] { return DateTime::UtcNow().ToUnixSeconds(); },
                                     .quietNewPlayers = true,
                                     .consentUserActionType = "opt_out"});
    LogIn();
    auto& polls = Service<PollService>();
    const auto all = Await(polls.GetAll());
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().Event.Id, 40);
    // From 60 seconds before now to 86400 after it makes 86460 seconds.
    EXPECT_EQ(all.front().Event.EndTime - all.front().Event.StartTime, TimeSpan::FromSeconds(86460));
    EXPECT_EQ(all.front().Poll.Questions.front().ToString(),
              "[Question: Language=en, Name=coat, Responses=[Tabby, Calico]]");
    EXPECT_FALSE(all.front().Poll.CompletionDate);

    // The answer is an index from zero, so 1 is Calico, and the counts follow the order of the
    // responses: none for Tabby, one for Calico. The next two lines must read the same counts
    // back.
    EXPECT_EQ(Await(polls.Vote(40, {{"coat", 1}})).front().Results, (std::vector{0, 1}));
    EXPECT_EQ(Await(polls.GetUserResponse(40)).front().Results, (std::vector{0, 1}));
    EXPECT_EQ(Await(polls.GetResult(40)).front().Results, (std::vector{0, 1}));
    // The date was absent before the vote; having it now is what marks the poll as answered by
    // this player.
    EXPECT_TRUE(Await(polls.GetAll()).front().Poll.CompletionDate);
}

}  // namespace
