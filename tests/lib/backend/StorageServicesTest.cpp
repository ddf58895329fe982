/*
 * Runs the storage services against scripted server replies: a test sets the JSON with Answer,
 * awaits the service call, then compares the result and LastSent, which holds the path and body of
 * the request. The fixture loads the local data on construction, since the private state tests
 * edit and synchronise that copy. Relaunch puts the client through a restart in mid-test, so that
 * a later check sees what was stored on the device and not what was still in memory.
 */
#include "lib/backend/BackEndClientTest.h"
#include "lib/backend/services/storage/BlobService.h"
#include "lib/backend/services/storage/CloudSaveService.h"
#include "lib/backend/services/storage/PrivateUserStateService.h"
#include "lib/backend/services/storage/PublicUserServices.h"

namespace {

using namespace Ombrel::Solvane::Services;
using enum PrivateUserStateService::SyncState;
using Choice = PrivateUserStateService::ResolveChoice;

class BackEndStorage : public BackEndClientTest {
protected:
    BackEndStorage() { State().InitialiseLocalData(); }

    PrivateUserStateService& State() { return Service<PrivateUserStateService>(); }

    // Sets the reply before the call, because the request may be answered as soon as it is sent.
    // The false argument is passed on unchanged, and value() makes a missing result fail loudly.
    PrivateUserStateService::SyncState Synchronise(std::string reply) {
        Answer(std::move(reply));
        return Await(State().Synchronise(false)).value().SyncState;
    }

    // Local data has to be initialised again after Start, as the constructor did for the first
    // launch.
    void Relaunch() {
        Restart();
        Start();
        State().InitialiseLocalData();
    }
};

TEST_F(BackEndStorage, UnsentChangesAreWrittenBeforeAnythingIsReadEvenAfterARestart) {
    EXPECT_EQ(Synchronise(R"({"state": {"version": "v1", "data": {"coins": 1}}})"), UpToDate);
    State().SetUserStateData("coins", 2);
    // The refusal leaves the edit on the device, hence LocalOnly. The confirmed version stays v1.
    EXPECT_EQ(Synchronise(R"({"error": {"code": 1001, "message": "No"}})"), LocalOnly);

    Relaunch();
    EXPECT_EQ(Synchronise(R"({"state": {"version": "v2"}})"), UpToDate);
    // The first request after the relaunch is a write and not a read. It carries coins 2 on top of
    // v1, the version that the edit was made from.
    EXPECT_EQ(LastSent(), R"(/user/state/update {"state":{"version":"v1","data":{"coins":2}}})");

    Relaunch();
    // The write was confirmed as v2, so nothing is unsent now and the server's 3 may replace the
    // local 2.
    EXPECT_EQ(Synchronise(R"({"state": {"version": "v3", "data": {"coins": 3}}})"), UpToDate);
    EXPECT_EQ(State().GetUserStateData("coins"), 3);
}

TEST_F(BackEndStorage, AnEditMadeDuringAWriteIsNotTakenAsConfirmed) {
    State().SetUserStateData("coins", 1);
    Answer(R"({"state": {"version": "v1"}})");
    // The task is kept and awaited only later, so that the edit to 2 falls between the sending of
    // 1 and its confirmation. The reply then confirms 1 alone.
    const auto writing = State().Synchronise(false);
    State().SetUserStateData("coins", 2);
    State().StoreLocalDataLocally();
    Await(writing);
    EXPECT_FALSE(State().AllDataRevisionsSynced());
}

TEST_F(BackEndStorage, AConflictIsSettledByTheCallersChoice) {
    const std::string conflict = R"({"conflict": {"version": "theirs", "data": {"coins": 9}}})";
    State().SetUserStateData("coins", 1);
    EXPECT_EQ(Synchronise(conflict), ConflictedServer);
    // The resolve itself meets a conflict again and so fails. The body pairs our coins 1 with the
    // server's version, which marks that version as the one being replaced.
    Answer(conflict);
    EXPECT_FALSE(Await(State().Resolve(Choice::Client))->Success);
    EXPECT_EQ(LastSent(), R"(/user/state/resolve {"state":{"version":"theirs","data":{"coins":1}}})");

    EXPECT_TRUE(Await(State().Resolve(Choice::Server))->Success);
    Relaunch();
    EXPECT_EQ(State().GetUserStateData("coins"), 9);
    EXPECT_EQ(State().LocalDataKey(), "theirs");

    // With nothing on the server's side, choosing it must not erase ours.
    EXPECT_EQ(Synchronise(R"({"state": {}})"), ConflictedLocal);
    EXPECT_FALSE(Await(State().Resolve(Choice::Server))->Success);
    EXPECT_EQ(State().GetUserStateData("coins"), 9);
}

TEST_F(BackEndStorage, ACloudRecordCarriesTheLoginsAndAConflictIsWrittenBack) {
    struct Cloud : CloudSaveService {
        void StoreRecord(const std::string& jsonData) override { stored = jsonData; }
        std::string stored;
    };
    auto& cloud = Service<Cloud>();
    // Neither call counts as a conflict: the first names another record, and the second has no
    // version.
    cloud.OnCloudDataConflicted("other", R"({"key": "k", "version": 3, "data": {}})");
    cloud.OnCloudDataConflicted("__PROFILE", R"({"key": "k", "data": {}})");
    EXPECT_FALSE(cloud.HasConflict());

    cloud.OnCloudDataConflicted("__PROFILE", R"({"key": "k", "version": 3, "data": {"a": 1}})");
    cloud.ResolveWithCloud();
    // The data is the cloud's, but the version is written as 0 and not as the 3 that came in, and
    // the current login is added under auth.
    EXPECT_EQ(cloud.stored,
              R"({"key":"k","version":0,"data":{"a":1},"auth":[{"type":"guid","id":"g","token":"stored-token"}]})");
    EXPECT_FALSE(cloud.HasConflict());
}

TEST_F(BackEndStorage, APlayersPublicTextIsOneRecordThatStaysCurrent) {
    auto& states = Service<PublicUserStateService>();
    EXPECT_TRUE(Await(states.SetCurrentUserState("mine")));
    const auto mine = states.GetCurrentUserState();
    Answer(R"({"states": [{"id": 42, "state": "newer"}, {"id": 1}]})");
    // Record 42 is written into the object already held, so mine shows the new text. Record 1 has
    // no state and is left out of the list.
    EXPECT_THAT(*Await(states.FetchCurrentUserState()), testing::ElementsAre(mine));
    EXPECT_EQ(mine->State, "newer");

    Users().Logout();
    EXPECT_FALSE(Await(states.FetchCurrentUserState()));
    const UserStorageResult stores = Await(Service<PublicUserStorageService>().FetchStores({42}));
    EXPECT_EQ(LastSent(), R"(/public_user_storage/v1/public/storage/get {"users":[42]})");
    EXPECT_TRUE(stores.IsSuccessful && stores.UserStores.empty());
    EXPECT_EQ(stores.ErrorCode, 200);
}

TEST_F(BackEndStorage, BlobsNeedACloudIdentityWhoseTokenStaysOutOfTheLog) {
    const std::string credentials = R"("aws_creds": {"IdentityId": "me", "Token": "cloud-secret"})";
    Answer("{" + credentials + "}");
    // Without aws_role_arn the credentials are incomplete and give no identity.
    EXPECT_FALSE(Await(Service<AWSServicesService>().LoginToCognito()));
    Answer("{" + credentials + R"(, "aws_role_arn": "role"})");
    const auto identity = Await(Service<AWSServicesService>().LoginToCognito());
    EXPECT_EQ(Logged("cloud-secret"), 0);

    auto& blobs = Service<BlobService>();
    Answer(R"({"path": "p", "id": 3})");
    EXPECT_EQ(Await(blobs.GetNewBlob("photo", *identity))->ID, 3);
    EXPECT_EQ(LastSent(), R"(/blob/get_new {"type":"photo","aws_identity":"me"})");
    Answer(R"({"blobs": [{"path": "p"}, {"path": "q", "id": 4}]})");
    // The entry without an id is dropped, which leaves one of two. The second call has no reply
    // set for it and gives no list at all, which differs from an empty list.
    EXPECT_EQ(Await(blobs.GetBlobs(""))->size(), 1u);
    EXPECT_FALSE(Await(blobs.GetBlobs("")));
    Await(blobs.DeleteBlobs("photo", {}, std::vector{4}));
    // An empty list of ids is left out of the body; only the excluded ones are sent.
    EXPECT_EQ(LastSent(), R"(/blob/delete {"type":"photo","excluded_ids":[4]})");
}

}  // namespace
