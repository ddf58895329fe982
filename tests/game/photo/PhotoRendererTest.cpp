/*
 * Renders photo records to pixels and compares the pictures. PackHome takes a record from the live
 * sanctuary, Render hands it to the feed generator, waits for the job and returns its pixels, and
 * Difference turns two pictures into one number. The tests change the live room, the stickers or
 * the record between two renders, and check that a photo depends on its record alone, that a bad
 * record fails without holding up the next, and that copied props are released.
 */
#include <gmock/gmock.h>

#include "engine/base/Strings.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/SanctuaryServices.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/photo/record/PhotoCapture.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/sanctuary/SanctuaryTest.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"
#include "support/GraphicsTest.h"

namespace {

constexpr int CornerSofa = 10012;

class PhotoRenderer : public SanctuaryTest {
protected:
    static PhotoFeedGenerator& Renderer() { return *PhotoFeedGenerator::Instance(); }

    /// The seated cats of the room, as the studio would hand them over.
    static std::vector<Handle<CatAgent>> SeatedCats(std::size_t count) {
        // The list may hold fewer cats than asked for when not enough of them are seated, so a
        // test that needs several has to check.
        std::vector<Handle<CatAgent>> seated;
        for (const auto& agent : Home().SanctuaryCats()) {
            if (agent->HasValidSpawnPoint() && agent->Object().IsActiveInHierarchy()) seated.push_back(agent);
            if (seated.size() == count) break;
        }
        return seated;
    }

    std::shared_ptr<PackedPhotoData> PackHome() {
        return PhotoCapture::Pack(*Home().GetCamera(), {876, 876, -1010.1f, 30.2f}, SeatedCats(3), nullptr);
    }

    // A failed job gives an empty image, which Difference then counts as wholly different.
    Image Render(const PackedPhotoPtr& record, bool centred = true) {
        const auto job = Renderer().RenderPhoto(record, centred);
        const auto texture = Await(job);
        if (!texture) return {};
        return texture->Pixels();
    }

    /// The mean difference of the channels, from 0 to 255.
    static double Difference(const Image& a, const Image& b) {
        EXPECT_EQ(a.Size(), b.Size());
        // Images that are empty or differ in size count as the largest difference, so a failed
        // render cannot pass for a matching one.
        if (a.Size() != b.Size() || a.IsEmpty()) return 255;
        double sum = 0;
        for (std::size_t i = 0; i < a.Bytes().size(); ++i) sum += std::abs(a.Bytes()[i] - b.Bytes()[i]);
        return sum / static_cast<double>(a.Bytes().size());
    }

    // Grants the prop to the player first and then puts it in space 1 through the service, waiting
    // for the room to follow.
    void PlaceInSofaSpot(int propID) {
        Play(fmt::format(R"(admin POST debug_inventory {{"items":{{"{}":1}}}})", propID));
        EXPECT_TRUE(Await(VOSK::Online::GetService<VOSK::Online::VOSKSanctuaryService>()->SetPropInSpace(1, propID)));
        Play("wait 2");
    }
};

TEST_F(PhotoRenderer, AStoredPhotoLooksTheSameAfterARestartFromTheOtherRoomWithOtherFurniture) {
    const auto record = PackHome();
    ASSERT_GE(record->Cats.size(), 2u);
    ASSERT_FALSE(record->Furniture.empty());
    const std::string stored = record->ToJson();
    // Both renders start from the stored text and not from the packed record, so whatever the text
    // fails to carry would show up as a difference.
    const Image before = Render(PackedPhotoData::LoadFromData(stored, 5));
    ASSERT_FALSE(before.IsEmpty());
    EXPECT_EQ(before.Format(), PixelFormat::Rgb8);

    Play("restart\nwait-view SanctuaryScreen\nwait 2");
    // The live sanctuary now differs from the record in furniture and in room. A render that took
    // anything from it would no longer match the first picture.
    PlaceInSofaSpot(CornerSofa);
    GoToRoom("Bedroom");
    const Image after = Render(PackedPhotoData::LoadFromData(stored, 5));
    // A mean of less than one step in 255 allows for tiny rendering differences but not for a
    // moved cat or prop.
    EXPECT_LT(Difference(before, after), 1.0);
    KeepPicture(before, "photo-before-restart");
    KeepPicture(after, "photo-after-restart");

    // The same scene without its cats shows that they were drawn at all.
    auto empty = PackedPhotoData::LoadFromData(stored, 5);
    empty->Cats.clear();
    EXPECT_GT(Difference(before, Render(empty)), 1.0);
}

TEST_F(PhotoRenderer, AnOlderRecordIsCroppedByItsMaskAndOneWithStickersKeepsItsSize) {
    auto record = PackHome();
    const Image plain = Render(record);
    record->Stickers = {{{0, 0}, 2, 30, 30101}, {{-400, 200}, 1, 0, 30202}};
    const Image stickered = Render(record);
    // Stickers are drawn within the photo's bounds and must not enlarge it.
    EXPECT_EQ(stickered.Size(), plain.Size());
    EXPECT_GT(Difference(plain, stickered), 0.5);
    KeepPicture(stickered, "photo-stickers");

    // Data version 4 makes this an older photo, so its crop comes from the mask in the record; the
    // id returns in the texture's name.
    Json photo = Json::Object{{"id", 5}, {"data_version", 4}, {"photo_data", record->ToJson()}};
    const auto old = PhotoData::FromData(photo);
    const auto job = Renderer().RenderPhoto(old);
    EXPECT_EQ(Renderer().RenderPhoto(old), job) << "one job for a photo that waits already";
    const auto texture = Await(job);
    ASSERT_TRUE(texture);
    // The default mask at this window's size: 876 canvas units across and down.
    const PixelSize window = Window::Current()->RenderSize();
    // Both sides are cut to whole pixels: a window of 1920 by 1080 would give 840.96, so 840 each
    // way.
    EXPECT_EQ(texture->Width(), static_cast<int>(876.0f / 2000 * static_cast<float>(window.width)));
    EXPECT_EQ(texture->Height(), static_cast<int>(876.0f / 1125 * static_cast<float>(window.height)));
    EXPECT_EQ(texture->Name(), "Photo: 5");
}

// At this window's shape the photo's crop falls between pixels: the stickers are drawn over the photo laid on whole
// pixels, or its edge rows would keep the clear colour, a dark line along the photo.
TEST_F(PhotoRenderer, APhotoWithStickersHasNoDarkLineAlongAnEdge) {
    Play("resize 1624x750\nwait 1");
    auto record = PackHome();
    const Image plain = Render(record);
    record->Stickers = {{{0, 0}, 2, 30, 30101}};
    const Image stickered = Render(record);
    ASSERT_EQ(stickered.Size(), plain.Size());
    // The sticker lies in the middle: at the top and the bottom the photo is its own.
    const int width = plain.Width(), height = plain.Height();
    // Strips of only two rows keep a thin line from being averaged away: one black row over a
    // photo of brightness 100 gives about 50, far above the limit of 12.
    for (const PixelRect rows : {PixelRect{0, 0, width, 2}, PixelRect{0, height - 2, width, 2}}) {
        EXPECT_LT(Difference(plain.Cropped(rows), stickered.Cropped(rows)), 12) << "the rows from " << rows.y;
    }
}

TEST_F(PhotoRenderer, ARecordFromOutsideFailsAloneAndItsExtraCatsAndStickersAreLeftOut) {
    const auto good = PackHome();
    // The replacement puts an unknown number under "p" and moves the old value to "x", so the text
    // stays valid JSON. The record still loads, and the gene is refused only when it is rendered.
    auto unknownGene =
        PackedPhotoData::LoadFromData(Strings::Replace(good->ToJson(), R"("g":{"p":)", R"("g":{"p":987654,"x":)"), 5);
    ASSERT_TRUE(unknownGene);
    // Both jobs are handed over before either is awaited, so the good one has to get through
    // behind the failing one.
    const auto failing = Renderer().RenderPhoto(unknownGene, true);
    const auto next = Renderer().RenderPhoto(good, true);
    EXPECT_TRUE(Await(next));
    EXPECT_TRUE(failing->IsComplete());
    EXPECT_FALSE(failing->Data());
    EXPECT_EQ(Logged("a gene this game does not know"), 1);
    Logged("987654");

    // Repeats the first cat until there are four, one more than PackHome asks for. The surplus cat
    // and the unknown sticker are each logged and skipped, and the photo is still made.
    auto crowded = PackedPhotoData::LoadFromData(good->ToJson(), 5);
    while (crowded->Cats.size() < 4) crowded->Cats.push_back(crowded->Cats.front());
    crowded->Stickers.push_back({{0, 0}, 1, 0, 123});
    EXPECT_TRUE(Await(Renderer().RenderPhoto(crowded, true)));
    EXPECT_EQ(Logged("More cat data stored than visuals, data will be truncated"), 1);
    EXPECT_EQ(Logged("Cannot find sticker for ID: 123"), 1);

    // An unknown room, unlike a surplus cat, fails the whole photo.
    crowded->RoomID = 77;
    EXPECT_FALSE(Await(Renderer().RenderPhoto(crowded, true)));
    EXPECT_EQ(Logged("which the sanctuary lacks"), 1);
}

TEST_F(PhotoRenderer, ReusesAPropCopyUntilItMovesAndLetsGoOfThemWhenIdle) {
    auto record = PackHome();
    // Taken before any render, as the level the count has to return to once the copies are gone.
    const int references =
        Data::PropDatabase::Instance()->GetPropByID(record->Furniture.front().PropID)->Template.ReferenceCount();
    auto first = Renderer().RenderPhoto(record, true);
    auto moved = PackedPhotoData::LoadFromData(record->ToJson(), 5);
    // Moving one prop by one unit means its cached copy no longer fits. Exactly one overwrite is
    // logged, so the other copies are not replaced.
    moved->Furniture.front().Position.x += 1;
    auto second = Renderer().RenderPhoto(moved, true);
    Await(second);
    EXPECT_EQ(Logged("Overwriting prop"), 1);
    // The copies hold references to the prop's template, so the count can be compared only after
    // the renderer is idle and its cache is empty.
    EXPECT_TRUE(GetDriver().StepUntil([] { return Renderer().IsIdle() && Renderer().CachedPropCount() == 0; }, 10));
    Play("wait 1");
    EXPECT_EQ(Data::PropDatabase::Instance()->GetPropByID(record->Furniture.front().PropID)->Template.ReferenceCount(),
              references);
}

}  // namespace
