#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/feed/PhotoFeedScreen.h"
#include "lib/backend/core/identity/User.h"
#include "support/PlayTest.h"

namespace {

/// The feed's screens with photos that a message brings, as the server would send them.
class PhotoFeedScreens : public PlayTest {
protected:
    void SetUp() override { Play("wait-view SanctuaryScreen\nwait 1"); }

    /// Taken that many days ago.
    static Json Photo(int id, int version, bool archived, int daysAgo) {
        const std::int64_t me = GameContext::Instance()->OnlineServicesManager->SolvaneUser()->SolvaneID;
        PackedPhotoData packed;
        packed.SetDateTaken(DateTime::UtcNow().AddDays(-daysAgo));
        const std::string record = packed.ToJson();
        return Json::Object{{"id", id},
                            {"solvane_id", me},
                            {"data_version", version},
                            {"compressed", false},
                            {"photo_data", record},
                            {"score", id},
                            {"reference_id", ""},
                            {"archived", archived}};
    }

    static void Receive(Json::Array photos) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
            Json(Json::Object{{"photo_list_received", std::move(photos)}}));
    }

    static PhotoFeedScreen& Screen() { return *GameContext::Instance()->PhotoFeedScreen; }

    static std::vector<int> Ids(const PhotoFeedScreen::PhotoFeedProvider& provider) {
        std::vector<int> ids;
        for (const auto& photo : provider.Photos()) ids.push_back(photo->ID());
        return ids;
    }
};

TEST_F(PhotoFeedScreens, GridsRunOldestFirstAndLeaveOutOlderVersions) {
    Receive({Photo(1, 5, false, 2), Photo(2, 4, false, 1), Photo(3, 5, true, 3), Photo(4, 5, false, 6)});
    Play("tap Club\nwait-view PhotoFeedScreen\nwait 1.5");
    EXPECT_EQ(Ids(*Screen().CurrentProvider()), (std::vector<int>{4, 1})) << "by date taken, and never version 4";
    Play("tap Archive\nwait 1.5");
    EXPECT_EQ(Ids(*Screen().CurrentProvider()), (std::vector<int>{3}));
}

}  // namespace
