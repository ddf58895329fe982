/*
 * Feeds photo messages to a logged-in game and checks the three places they end up in: the
 * manager's list, the cache in the player's profile and the images held in memory. The list takes
 * photos of any owner and runs by falling id, while the cache keeps only the player's own in
 * arrival order and survives both clearing and a restart. A login has to come first in each test,
 * because ownership is judged by the logged-in user's id. Where requests matter, the tests count
 * those that reached the test server.
 */
#include "engine/base/Crypto.h"
#include "engine/base/GZip.h"
#include "engine/render/Texture.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/photos/PhotoData.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/progression/SagaMapManager.h"
#include "lib/backend/core/identity/User.h"
#include "lib/storage/PlayerProfile.h"
#include "support/OnlineTest.h"

namespace {

constexpr std::string_view Record = R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[],"rid":[12]})";

class PhotoFeed : public OnlineTest {
protected:
    static PhotoFeedManager& Feed() { return *GameContext::Instance()->PhotoFeedManager; }
    static std::int64_t Me() { return Online().SolvaneUser()->SolvaneID; }

    // The score is ten times the id, so the photo with the higher id is the better one until a
    // test overwrites its score.
    static Json Photo(int id, std::int64_t owner, Json data = Json(Record)) {
        return Json::Object{{"id", id},
                            {"solvane_id", owner},
                            {"data_version", 5},
                            {"compressed", false},
                            {"photo_data", std::move(data)},
                            {"score", id * 10},
                            {"archived", false}};
    }

    static void Receive(std::string_view key, Json value) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json(Json::Object{{std::string(key), value}}));
    }

    // Keeps the manager's own order, so comparisons with it check the sorting as well as the
    // contents.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& photo : Feed().AllPhotoData()) ids.push_back(photo->ID());
        return ids;
    }

    // Parses the stored text itself instead of asking the manager, which shows what a later start
    // would find.
    static std::vector<int> CachedIds() {
        std::vector<int> ids;
        const Json cache = Json::Parse(PlayerProfile::GetString("vosk:photo:cache"));
        for (const Json& photo : cache.Elements()) {
            ids.push_back(photo["id"].AsInt());
        }
        return ids;
    }

    // Counts from the beginning of the test, so later checks compare against a number taken
    // beforehand.
    size_t FeedRequests() const { return m_gameServer.Requests("photo_feed/all").size(); }
};

TEST_F(PhotoFeed, StartsFromItsCacheAndAsksTheServerOnlyWithoutOne) {
    LogIn();
    EXPECT_TRUE(Feed().Initialised());
    EXPECT_EQ(FeedRequests(), 1u) << "a first start has no cache";
    Receive("photo_list_received", Json::Array{Photo(4, Me()), Photo(9, Me()), Photo(6, Me())});

    // The count of requests is still 1 after this second login, so the photos listed below can
    // only have come from the profile.
    Restart();
    LogIn();
    EXPECT_TRUE(Feed().Initialised());
    EXPECT_EQ(FeedRequests(), 1u);
    EXPECT_EQ(Ids(), (std::vector<int>{9, 6, 4})) << "sorted as a photo message leaves them";

    // An empty list, no text, broken JSON and an object in place of a list: each must count as
    // having no cache and lead to one request.
    for (const std::string_view cache : {"[]", "", "{not json", R"({"id": 1})"}) {
        SCOPED_TRACE(cache);
        PlayerProfile::SetString("vosk:photo:cache", cache);
        const size_t before = FeedRequests();
        // Clearing leaves the profile alone, so the text just stored is still there for the reload
        // to read.
        Feed().ClearAll();
        Feed().ReloadCashe();
        PumpUntilQuiet();
        EXPECT_EQ(FeedRequests() - before, 1u);
    }
}

TEST_F(PhotoFeed, KeepsOneRecordForEachIdAndCachesOnlyThePlayersOwn) {
    LogIn();
    // Photo 5 has another owner: it joins the list but stays out of the cache.
    Receive("photo_list_received", Json::Array{Photo(3, Me()), Photo(5, Me() + 1), Photo(4, Me())});
    EXPECT_EQ(Ids(), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(CachedIds(), (std::vector<int>{3, 4})) << "in arrival order, and only the player's";

    Json changed = Photo(3, Me());
    changed["score"] = 999;
    int updates = 0;
    Feed().OnPhotoDataUpdated.Subscribe(nullptr, [&] { ++updates; });
    Receive("user_photo", changed);
    // Photo 8 is new and not the player's, so it raises the update count and the list grows, yet
    // the cache keeps its two entries.
    Receive("photo_received", Photo(8, -1));
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Ids(), (std::vector<int>{8, 5, 4, 3}));
    EXPECT_EQ(Feed().GetPhoto(3)->Score(), 999);
    EXPECT_EQ(CachedIds(), (std::vector<int>{3, 4}));
    EXPECT_EQ(Json::Parse(PlayerProfile::GetString("vosk:photo:cache"))[0]["score"], 999) << "replaced in place";

    Feed().ClearAll();
    EXPECT_TRUE(Feed().AllPhotoData().empty());
    EXPECT_EQ(CachedIds(), (std::vector<int>{3, 4})) << "the profile's cache stays";
}

TEST_F(PhotoFeed, ReadsACompressedRecordAndSkipsOneThatIsBroken) {
    LogIn();
    const std::string zipped = PhotoData::ZipData(Record);
    EXPECT_EQ(PhotoData::UnzipData(zipped), std::string(Record));

    Json compressed = Photo(2, Me(), zipped);
    compressed["compressed"] = true;
    // Percent signs are not in the base64 alphabet, so this one fails before any unzipping.
    Json badBase64 = Photo(3, Me(), "%%%");
    badBase64["compressed"] = true;
    // A small stream that would grow far beyond any record.
    Json bomb = Photo(4, Me(), Crypto::ToBase64(GZip::Compress(std::string(4 << 20, ' '))));
    bomb["compressed"] = true;
    // One byte over the limit and not compressed, so it is dropped without adding to the log count
    // below, which covers only `badBase64` and `bomb`.
    Json huge = Photo(5, Me(), std::string(PhotoFeedManager::MAX_CACHED_PHOTO_BYTES + 1, 'x'));
    // The broken records stand before and between the good ones, to show that a bad entry does not
    // end the reading of the list.
    Receive("photo_list_received", Json::Array{badBase64, compressed, bomb, huge, Photo(6, Me())});
    EXPECT_EQ(Logged("has compressed data that does not unzip"), 2);

    EXPECT_EQ(Ids(), (std::vector<int>{6, 2}));
    // Both came from the same record, one zipped and one plain, so they must read back alike.
    EXPECT_EQ(Feed().GetPhoto(2)->PackedPhotoData()->ToJson(), Feed().GetPhoto(6)->PackedPhotoData()->ToJson());
    EXPECT_EQ(CachedIds(), (std::vector<int>{2, 6}));
}

TEST_F(PhotoFeed, AsksForAnImageOnlyForARecordWithoutOne) {
    LogIn();
    Receive("user_photo", Photo(1, Me()));
    const PhotoDataPtr photo = Feed().GetPhoto(1);
    EXPECT_EQ(Feed().TryGetPhoto(nullptr), nullptr);
    // A known record without an image gives null just as a null record does; the image appears
    // only once it is added.
    EXPECT_EQ(Feed().TryGetPhoto(photo), nullptr);
    const auto image = std::make_shared<Texture>(Image(2, 2));
    Feed().AddPhoto(*photo, image);
    EXPECT_EQ(Feed().TryGetPhoto(photo), image);
    Feed().FlushPhotoCache();
    EXPECT_EQ(Feed().TryGetPhoto(photo), nullptr);
    // Compares pointers: flushing must leave the same record object in place, not an equal copy.
    EXPECT_EQ(Feed().GetPhoto(1), photo) << "the records stay";
}

TEST_F(PhotoFeed, TellsTheSagaEachNodesBestPhotoAgainWhenTheListComes) {
    LogIn();
    // The scores are 30 and 40, so photo 4 is the node's best until photo 3 comes back with 999.
    Receive("photo_list_received", Json::Array{Photo(3, Me()), Photo(4, Me())});
    Receive("saga_node_list",
            Json::Array{Json::Object{{"node_id", "1_1"}, {"highest_grade", 1}, {"node_photos", Json::Array{3, 4}}}});
    PumpUntilQuiet();
    const auto node = GameContext::Instance()->SagaMapManager->GetNode("1_1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->BestSubmittedPhotoID, 4);

    Json better = Photo(3, Me());
    better["score"] = 999;
    Receive("photo_list_received", Json::Array{better});
    // Reads the node fetched earlier, without a new saga message, so the photo list alone must
    // have updated that same object.
    EXPECT_EQ(node->BestSubmittedPhotoID, 3);
}

TEST_F(PhotoFeed, TheServersMigrationFlagEmptiesTheListAndAsksAgain) {
    LogIn();
    Receive("user_photo", Photo(1, Me()));
    const size_t before = FeedRequests();
    // The flag only starts the refresh; pumping afterwards lets the request and its answer go
    // through before the checks.
    Await(VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->SetUserMigrationData(
        {{"refresh_photo_cache", true}}));
    PumpUntilQuiet();
    EXPECT_EQ(FeedRequests() - before, 1u);
    EXPECT_TRUE(Feed().AllPhotoData().empty()) << "the server holds none of these photos";
}

}  // namespace
