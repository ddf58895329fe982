/*
 * Plays the game through scripted taps, with photos delivered as server messages, and checks what
 * the feed screen and its viewer then show. Each test hands its records to the message dispatcher
 * first and opens the Club afterwards, so the feed opens on a list that has already arrived. From
 * there the screen's provider tells the order, the live cells tell what is drawn, and the feed
 * manager and generator tell which full-size images exist or still wait. A cell's picture outlives
 * the full-size image it was made from, which is why the two are looked up in different places.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/feed/PhotoFeedScreen.h"
#include "game/photo/feed/ViewPhotoPopup.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "lib/backend/core/identity/User.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"
#include "support/PlayTest.h"

namespace {

/// The feed's screens with photos that a message brings, as the server would send them.
class PhotoFeedScreens : public PlayTest {
protected:
    // The tests use objects of the running game context, so the first screen has to be up before a
    // test body begins.
    void SetUp() override { Play("wait-view SanctuaryScreen\nwait 1"); }

    /// Taken that many days ago.
    static Json Photo(int id, int version, bool archived, int daysAgo) {
        // The photos belong to the player who is logged in, so the helper can only be called once
        // the game has a user.
        const std::int64_t me = GameContext::Instance()->OnlineServicesManager->SolvaneUser()->SolvaneID;
        PackedPhotoData packed;
        // The date is the one thing set in the record; all else keeps its default, which leaves
        // the photo without cats.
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

    // Goes in through the dispatcher, as a real message does, so the feed's own handling of the
    // list is tested too.
    static void Receive(Json::Array photos) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
            Json(Json::Object{{"photo_list_received", std::move(photos)}}));
    }

    static PhotoFeedScreen& Screen() { return *GameContext::Instance()->PhotoFeedScreen; }

    /// The cells of the grid that is shown, which exist only for the rows in view.
    static std::vector<Handle<PhotoFeedPhoto>> LiveCells() {
        std::vector<Handle<PhotoFeedPhoto>> live;
        // A cell can exist while hidden or without a photo, and neither kind counts as shown.
        for (const auto& cell : Scenes::FindComponents<PhotoFeedPhoto>()) {
            if (cell->Object().IsActiveInHierarchy() && cell->Data()) live.push_back(cell);
        }
        return live;
    }

    static Json Photos(int count) {
        // The id doubles as the age in days, so the highest id is the oldest photo: `Photos(3)`
        // appears in the grid as 3, 2, 1.
        Json::Array photos;
        for (int id = 1; id <= count; ++id) photos.push_back(Photo(id, 5, false, id));
        return photos;
    }

    static std::vector<int> Ids(const PhotoFeedScreen::PhotoFeedProvider& provider) {
        std::vector<int> ids;
        for (const auto& photo : provider.Photos()) ids.push_back(photo->ID());
        return ids;
    }
};

TEST_F(PhotoFeedScreens, GridsRunOldestFirstAndLeaveOutOlderVersions) {
    // Photo 4 is six days old and photo 1 two, hence 4 before 1. Photo 2 drops out for its version
    // and photo 3, being archived, shows up only under the other tab.
    Receive({Photo(1, 5, false, 2), Photo(2, 4, false, 1), Photo(3, 5, true, 3), Photo(4, 5, false, 6)});
    Play("tap Club\nwait-view PhotoFeedScreen\nwait 1.5");
    EXPECT_EQ(Ids(*Screen().CurrentProvider()), (std::vector<int>{4, 1})) << "by date taken, and never version 4";
    Play("tap Archive\nwait 1.5");
    EXPECT_EQ(Ids(*Screen().CurrentProvider()), (std::vector<int>{3}));
}

TEST_F(PhotoFeedScreens, EachCellDrawsOnePictureOfItsFrameAtTheSizeAndDensityItIsShown) {
    Receive(Photos(3).Elements());
    Play("tap Club\nwait-view PhotoFeedScreen\nwait 2");
    // Run once for each window size. The cells are fetched anew inside, because a resize may
    // change which cells and pictures are there.
    const auto check = [](PixelSize window) {
        const auto cells = LiveCells();
        ASSERT_EQ(cells.size(), 3u);
        for (const auto& cell : cells) {
            ASSERT_TRUE(cell->HasImage()) << cell->Data()->ID();
            const auto& picture = cell->Picture();
            ASSERT_TRUE(picture->Object().IsActiveInHierarchy());
            const Rect cellOnScreen = RectTransform::Of(*cell).ScreenRect();
            const Rect pictureOnScreen = picture->GetRectTransform().ScreenRect();
            const PixelSize size = picture->GetTexture()->Size();
            // One picture pixel to a screen pixel, covering the cell and its shadow below it.
            EXPECT_NEAR(size.width, pictureOnScreen.width, 1) << window.width;
            EXPECT_NEAR(size.height, pictureOnScreen.height, 1) << window.width;
            // Equal widths and equal top edges, with a greater height, mean that the picture
            // reaches past the cell only at the bottom.
            EXPECT_NEAR(pictureOnScreen.width, cellOnScreen.width, 1);
            EXPECT_GT(pictureOnScreen.height, cellOnScreen.height);
            EXPECT_NEAR(pictureOnScreen.Max().y, cellOnScreen.Max().y, 1);
            // The looks it was made from draw nothing of their own.
            for (int i = 0; i < cell->Object().ChildCount(); ++i) {
                // The picture itself and the child named Open are exempt, as both stay active; the
                // viewer test taps Open.
                const SceneObject& child = cell->Object().Child(i);
                if (&child != &picture->Object() && child.Name() != "Open")
                    EXPECT_FALSE(child.IsActiveSelf()) << child.Name();
            }
        }
        // Photos must not end up sharing one texture, which the size checks above would not
        // notice.
        EXPECT_NE(cells[0]->Picture()->GetTexture(), cells[1]->Picture()->GetTexture());
    };
    check({1280, 720});
    for (const auto& cell : LiveCells()) {
        EXPECT_EQ(GameContext::Instance()->PhotoFeedManager->FindPhoto(cell->Data()), nullptr)
            << "the full-size image goes once the picture is made";
    }
    // The larger window has to raise the canvas scale, or the second check would pass with the
    // pictures made for the first.
    const float small = Canvas::RootOf(LiveCells()[0]->Object())->ScaleFactor();
    Play("resize 1920x1080\nwait 1");
    EXPECT_GT(Canvas::RootOf(LiveCells()[0]->Object())->ScaleFactor(), small);
    check({1920, 1080});
}

TEST_F(PhotoFeedScreens, PhotosWithoutCatsTakeTheCornersOfTheirPlacesAndTheirPictures) {
    // These records hold no cats; the oldest comes first.
    Receive(Photos(3).Elements());
    Play("tap Club\nwait-view PhotoFeedScreen\nwait 2\nshot feed-without-cats.jpg");
    using enum PhotoFeedViews::CornerStyle;
    // By age the grid runs 3, 2, 1, so the map lists the styles in the order of the places: first,
    // second, then the last one left over.
    const std::map<int, PhotoFeedViews::CornerStyle> expected{{3, TopLeft}, {2, TwoPhotoOnlyBottom}, {1, Orphan}};
    const auto cells = LiveCells();
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& cell : cells) {
        ASSERT_TRUE(cell->Data()->PackedPhotoData()->Cats.empty());
        EXPECT_EQ(cell->Style(), expected.at(cell->Data()->ID())) << cell->Data()->ID();
        EXPECT_TRUE(cell->HasImage()) << cell->Data()->ID();
    }
}

TEST_F(PhotoFeedScreens, TheViewerHasItsPhotoDrawnAgainAndSharesItOnlyOnceItIsThere) {
    Receive(Photos(2).Elements());
    Play("tap Club\nwait-view PhotoFeedScreen\nwait 2");
    // The image must be gone before the viewer opens; otherwise the viewer could show it at once
    // and the wait below would prove nothing.
    ASSERT_EQ(GameContext::Instance()->PhotoFeedManager->FindPhoto(LiveCells()[0]->Data()), nullptr);
    Play("tap Open\nwait-view ViewPhotoPopup");
    const auto viewer = Scenes::FindComponents<ViewPhotoPopup>().at(0);
    // Both lambdas look their object up on each call, so they read the viewer's state at that
    // moment.
    const auto share = [&] {
        return viewer->Object().FindAll("Buttons/Share").at(0)->GetComponent<Selectable>()->Interactable();
    };
    const auto photo = [&] { return viewer->Object().FindAll("Photo/Picture/Image").at(0)->GetComponent<RawImage>(); };
    EXPECT_FALSE(share()) << "nothing to share yet";
    EXPECT_EQ(photo()->GetTexture(), nullptr);
    // Steps the game only until the texture appears, so the share button is checked right as the
    // photo arrives.
    ASSERT_TRUE(GetDriver().StepUntil([&] { return photo()->GetTexture() != nullptr; }, 5));
    EXPECT_TRUE(share());
    EXPECT_GT(photo()->GetTexture()->Size().width, LiveCells()[0]->Picture()->GetTexture()->Size().width)
        << "the full-size photo, not the cell's picture";
}

TEST_F(PhotoFeedScreens, PhotosThatAQuickScrollPassesAreNeverRendered) {
    Receive(Photos(60).Elements());
    Play("tap Club\nwait-view PhotoFeedScreen");
    auto& feed = *GameContext::Instance()->PhotoFeedManager;
    // Moves each grid found, so the test need not know which of them is the one on show.
    const auto grids = Scenes::FindComponents<Ombrel::UI::ScrollGrid>();
    // Across the whole grid in half a second.
    for (int frame = 0; frame <= 30; ++frame) {
        // Frame 0 is the start, frame 15 the middle at 0.5 and frame 30 the end at 1.
        for (const auto& grid : grids) grid->SetNormalisedScrollPosition(static_cast<float>(frame) / 30);
        GetDriver().Step();
    }
    const auto& photos = Screen().CurrentProvider()->Photos();
    const auto live = LiveCells();
    std::set<int> inView;
    for (const auto& cell : live) inView.insert(cell->Data()->ID());
    EXPECT_LE(PhotoFeedGenerator::Instance()->QueuedCount(), inView.size()) << "only the cells in view wait";
    // Places 10 to 39 of the 60 lie away from both ends. Oldest first, these are the photos with
    // ids 50 down to 21.
    for (std::size_t i = 10; i < 40; ++i) EXPECT_EQ(feed.FindPhoto(photos[i]), nullptr) << photos[i]->ID();

    Play("wait 2");
    for (const auto& cell : LiveCells()) EXPECT_TRUE(cell->HasImage()) << cell->Data()->ID();
    // A texture for a passed photo would push the count over this limit: with 12 live cells, for
    // example, at most 24 may be kept.
    EXPECT_LE(Screen().Thumbnails()->Count(), 2 * LiveCells().size())
        << "pictures only for the photos in view where the scroll began and where it ended";
    EXPECT_TRUE(PhotoFeedGenerator::Instance()->IsIdle());
    // Asked again now that the generator is idle, since a photo still queued at the first check
    // would have had no image then either.
    for (std::size_t i = 10; i < 40; ++i) EXPECT_EQ(feed.FindPhoto(photos[i]), nullptr) << photos[i]->ID();
}

}  // namespace
