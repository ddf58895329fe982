/*
 * Checks who may read and change what a player stores, by switching `m_client` between players and
 * clearing its session. Private state is written against a version: the writer names the one last
 * seen, and a mismatch returns the stored state as a conflict instead of overwriting it. Public
 * texts can be read without a session but not written without one. File slots are tied to the
 * cloud identity that the player's AWS login returns, so that login comes before a slot is
 * requested.
 */
#include "server/ServerTest.h"

// What each player keeps on the back end: a private object, two public texts, and slots for files in cloud storage.

namespace {

class PlayersStorage : public ServerTest {
protected:
    // `path` chooses between a plain update and the resolving of a conflict. `version` names the
    // state that the write builds on, and is empty for a player's first write.
    Json Write(std::string_view path, std::string_view version, const Json::Object& data) {
        return m_client.BackEnd(std::string(path), {{"state", Json::Object{{"version", version}, {"data", data}}}});
    }
    Json Load() { return m_client.BackEnd("/user/state/load", {{"state", ""}})["state"]; }

    /// Of the player who is signed in.
    Json NewBlob(std::string_view type) {
        // Asked for on every call, so that the identity belongs to the player signed in now, even
        // after a test has switched players.
        const std::string identity = m_client.BackEnd("/aws/login")["aws_creds"]["IdentityId"].AsString();
        return m_client.BackEnd("/blob/get_new", {{"type", type}, {"aws_identity", identity}});
    }
    // The ids in the order the server lists them. Without arguments the slots of every type are
    // included.
    std::vector<int> BlobIds(Json::Object arguments = {}) {
        std::vector<int> ids;
        const Json reply = m_client.BackEnd("/blob/get", std::move(arguments));
        for (const Json& blob : reply["blobs"].Elements()) {
            ids.push_back(blob["id"].AsInt());
        }
        return ids;
    }
};

// Reads as 0 when the reply has no error, so a refusal is anything other than 0.
int Code(const Json& reply) {
    return reply["error"]["code"].IntOr(0);
}

TEST_F(PlayersStorage, APrivateStateIsWrittenOnlyFromItsLatestVersionAndOnlyByItsPlayer) {
    EXPECT_EQ(Load().Dump(), "{}") << "nothing stored yet";
    const std::string first = Write("/user/state/update", "", {{"coins", 1}})["state"]["version"].AsString();

    // Still builds on the empty version although a first state is stored by now. The write is
    // turned down, and the reply carries the stored version and data for the client to merge.
    const Json stale = Write("/user/state/update", "", {{"coins", 2}});
    EXPECT_EQ(stale["conflict"]["version"], first) << stale.Dump();
    EXPECT_EQ(stale["conflict"]["data"]["coins"], 1);

    // Resolving names the version that the conflict reported. It is accepted and produces a new
    // version, which the next write has to name.
    const std::string second = Write("/user/state/resolve", first, {{"coins", 3}})["state"]["version"].AsString();
    EXPECT_NE(second, first);
    EXPECT_EQ(Load()["version"], second);
    EXPECT_EQ(Load()["data"]["coins"], 3);
    EXPECT_NE(Code(Write("/user/state/update", second, {{"big", std::string(70'000, 'x')}})), 0);

    m_client.SignUp();
    EXPECT_EQ(Load().Dump(), "{}") << "another player's state is theirs";
    // The new player has stored nothing, so the conflict is empty; it must not reveal the state
    // that the version belongs to.
    EXPECT_EQ(Write("/user/state/update", second, {{"coins", 99}})["conflict"].Dump(), "{}")
        << "a version of another player's names nothing of this one's";
    m_client.session.clear();
    EXPECT_EQ(Code(m_client.BackEnd("/user/state/load", {{"state", ""}})), 1100);
}

TEST_F(PlayersStorage, EachPlayerPublishesATextInEachStoreThatAnyoneMayRead) {
    const int first = m_client.userId;
    m_client.BackEnd("/public/user/state/update", {{"state", "Napping"}});
    m_client.BackEnd("/public_user_storage/v1/public/storage/update", {{"state", "{\"badge\": 3}"}});
    // The text is too long and is refused; the earlier "Napping" stays, as the read further down
    // shows.
    EXPECT_NE(Code(m_client.BackEnd("/public/user/state/update", {{"state", std::string(2000, 'x')}})), 0);
    m_client.SignUp();
    const int second = m_client.userId;
    m_client.BackEnd("/public/user/state/update", {{"state", "Playing"}});

    // The reads below run without a session, which shows that the texts are open to anyone.
    m_client.session.clear();
    // The answer follows the order asked for, second before first, and leaves out 999, which has
    // no text, without an error.
    const Json states = m_client.BackEnd("/public/user/state/get", {{"users", Json::Array{second, 999, first}}});
    EXPECT_EQ(states["states"].Dump(), Json(Json::Array{Json::Object{{"id", second}, {"state", "Playing"}},
                                                        Json::Object{{"id", first}, {"state", "Napping"}}})
                                           .Dump());
    const Json stores =
        m_client.BackEnd("/public_user_storage/v1/public/storage/get", {{"users", Json::Array{first, second}}});
    // The second player wrote to one store and not to this one, so a single row comes back: the
    // two stores do not share their texts.
    EXPECT_EQ(stores["states"].Size(), 1u);
    EXPECT_EQ(stores["states"][0]["state"], "{\"badge\": 3}");
    EXPECT_EQ(Code(m_client.BackEnd("/public/user/state/update", {{"state", "Forged"}})), 1100);
}

TEST_F(PlayersStorage, BlobsAreHandedOutOnlyToThePlayersOwnCloudIdentityAndSeenOnlyByThem) {
    const std::string identity = m_client.BackEnd("/aws/login")["aws_creds"]["IdentityId"].AsString();
    EXPECT_EQ(m_client.BackEnd("/aws/login")["aws_creds"]["IdentityId"], identity) << "one identity a player";
    const Json photo = NewBlob("photo");
    // The path is made of the identity, the type and the id, which keeps the files of different
    // players under different prefixes.
    EXPECT_EQ(photo["path"], identity + "/photo/" + std::to_string(photo["id"].AsInt()));
    const int photoId = photo["id"].AsInt();
    const int secondPhoto = NewBlob("photo")["id"].AsInt();
    const int save = NewBlob("save")["id"].AsInt();
    EXPECT_EQ(BlobIds(), (std::vector{photoId, secondPhoto, save}));
    EXPECT_EQ(BlobIds({{"type", "save"}}), (std::vector{save}));
    // The type becomes part of the path, so an empty one, or one with a slash, dots leading
    // upwards or a space, is refused.
    for (const char* unsafe : {"", "../save", "a/b", "x y"}) EXPECT_NE(Code(NewBlob(unsafe)), 0) << unsafe;

    const std::string owner = m_client.session;
    m_client.SignUp();
    // Gives the second player an identity of their own, so that the refusal below concerns the use
    // of someone else's and not the lack of one.
    m_client.BackEnd("/aws/login");
    EXPECT_NE(Code(m_client.BackEnd("/blob/get_new", {{"type", "photo"}, {"aws_identity", identity}})), 0)
        << "another player's identity";
    EXPECT_EQ(BlobIds(), std::vector<int>());
    m_client.BackEnd("/blob/delete", {{"type", "photo"}, {"ids", Json::Array{photoId}}});
    // Returns to the first player through the session saved before `SignUp`, to see that the other
    // player's deletion left the slot in place.
    m_client.session = owner;
    EXPECT_EQ(BlobIds({{"type", "photo"}}), (std::vector{photoId, secondPhoto})) << "only the owner deletes";
    m_client.session.clear();
    EXPECT_EQ(Code(m_client.BackEnd("/blob/get")), 1100);
}

TEST_F(PlayersStorage, ADeletionTakesTheListedSlotsOfItsTypeSpareTheExcludedOnes) {
    const int a = NewBlob("photo")["id"].AsInt();
    const int b = NewBlob("photo")["id"].AsInt();
    const int c = NewBlob("photo")["id"].AsInt();
    const int d = NewBlob("save")["id"].AsInt();
    // Of the three ids listed, b is excluded and d has another type, so a alone goes.
    m_client.BackEnd("/blob/delete",
                     {{"type", "photo"}, {"ids", Json::Array{a, b, d}}, {"excluded_ids", Json::Array{b}}});
    EXPECT_EQ(BlobIds(), (std::vector{b, c, d}));
    // Without a list of ids, the request covers every slot of the type except the excluded ones: b
    // goes and c stays.
    m_client.BackEnd("/blob/delete", {{"type", "photo"}, {"excluded_ids", Json::Array{c}}});
    EXPECT_EQ(BlobIds(), (std::vector{c, d}));
    m_client.BackEnd("/blob/delete", {{"type", "save"}});
    EXPECT_EQ(BlobIds(), (std::vector{c}));
}

}  // namespace

// A device's record is a few short texts, and a player keeps those of the newest eight devices: else every request
// could store a megabyte more for good.
TEST_F(PlayersStorage, APlayerKeepsTheNewestEightDevicesEachOfAFewShortTexts) {
    // Registers a device, or renews its record if the identifier is already known. The model can
    // be varied to test the length limit.
    const auto setDevice = [&](int device, std::string_view model = "Pixel 8") {
        return m_client.BackEnd("/device/set", {{"device_id_type", "odin1_id"},
                                                {"device_identifier", "device-" + std::to_string(device)},
                                                {"device_type", "phone"},
                                                {"device", model},
                                                {"os_version", "14"},
                                                {"locale", "fr_FR"}});
    };
    // Attaches a push token to a device that is already on record; it does not create one, so a
    // refusal shows that the device has been forgotten.
    const auto setToken = [&](int device, std::string_view token = "token") {
        return m_client.BackEnd("/device/register/apn", {{"device_id_type", "odin1_id"},
                                                         {"device_identifier", "device-" + std::to_string(device)},
                                                         {"push_token", token},
                                                         {"channel", "fcm"}});
    };
    // Registers nine devices, 0 to 8, one more than is kept.
    for (int device = 0; device <= 8; ++device) {
        ASSERT_EQ(setDevice(device)["registered"], true) << device;
    }
    EXPECT_NE(Code(setToken(0)), 0) << "the oldest of nine is forgotten";
    for (int device = 1; device <= 8; ++device) EXPECT_EQ(setToken(device)["registered"], true) << device;
    // Moves the clock on so that the renewed device 1 is clearly later than the rest. Device 2 is
    // then the oldest, and it is the one that device 9 pushes out.
    m_server->AdvanceClock(60);
    EXPECT_EQ(setDevice(1)["registered"], true) << "signed in on again, it is the newest";
    EXPECT_EQ(setDevice(9)["registered"], true);
    EXPECT_EQ(setToken(1)["registered"], true);
    EXPECT_NE(Code(setToken(2)), 0);

    // Device 3 is still on record, so the refusals below come from the length alone: 256
    // characters are accepted and 257 are not, for the model as for the token.
    EXPECT_EQ(setDevice(3, std::string(256, 'x'))["registered"], true);
    EXPECT_EQ(Code(setDevice(3, std::string(257, 'x'))), 70001);
    EXPECT_EQ(Code(setToken(3, std::string(257, 't'))), 70001);
}
