#include "engine/canvas/Sprite.h"
#include "engine/render/Texture.h"
#include "game/photo/feed/PhotoThumbnails.h"
#include "support/GraphicsTest.h"

namespace {

class Thumbnails : public EngineTest {
protected:
    /// The picture, once the thread that makes it has handed it back.
    std::shared_ptr<Texture> Made(PhotoThumbnails& thumbnails, int photoID, const Texture& photo,
                                  const PhotoCellLook& look, float pixelsPerUnit) {
        if (!thumbnails.Make(photoID, photo, look, pixelsPerUnit)) return nullptr;
        RunUntil([&] { return !thumbnails.IsMaking(photoID, look, pixelsPerUnit); });
        return thumbnails.Find(photoID, look, pixelsPerUnit);
    }
};

constexpr Colour32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

/// A cell of 120 x 80 units framed by the feed's sprite with the big corner at the top left, its photo 8 units in.
PhotoCellLook TopLeftLook() {
    PhotoCellLook look;
    look.frameSprite = Sprite::LoadAsset("feed-corner-tl");
    look.frame = {0, 0, 120, 80};
    look.shadowColour = {0.2f, 0.1f, 0.1f, 0.18f};
    look.shadowOffset = {0, -6};
    look.pictureMask = look.frameSprite;
    look.picture = {8, 8, 104, 64};
    return look;
}

/// Red on the left half, blue on the right.
Image HalvedPhoto() {
    Image photo(40, 20, PixelFormat::Rgb8);
    for (int y = 0; y < photo.Height(); ++y) {
        for (int x = 0; x < photo.Width(); ++x) photo.SetPixel(x, y, x < 20 ? Red : Blue);
    }
    return photo;
}

TEST_F(Thumbnails, BakeTheShadowTheFrameAndThePhotoCutToItsCornersIntoOnePicture) {
    PhotoThumbnails thumbnails;
    const PhotoCellLook look = TopLeftLook();
    const auto picture = Made(thumbnails, 7, Texture(HalvedPhoto()), look, 1);
    ASSERT_NE(picture, nullptr);
    const Image& pixels = picture->Pixels();
    // The frame and the shadow 6 units below it; rows count from the bottom, so the frame starts at row 6.
    ASSERT_EQ(pixels.Size(), (PixelSize{120, 86}));

    EXPECT_TRUE(LooksLike(pixels.Pixel(30, 6 + 40), Red));
    EXPECT_TRUE(LooksLike(pixels.Pixel(90, 6 + 40), Blue));
    EXPECT_TRUE(LooksLike(pixels.Pixel(3, 6 + 40), {255, 255, 255, 255})) << "the frame around the photo";
    EXPECT_EQ(pixels.Pixel(1, 85).a, 0) << "outside the big round corner";
    EXPECT_EQ(pixels.Pixel(114, 6 + 77).a, 255) << "inside the small one at the top right";
    EXPECT_TRUE(LooksLike(pixels.Pixel(60, 2), Colour32::From(look.shadowColour))) << "the shadow below";
    // Along the big corner's diagonal: the frame's curve, then the photo's, which is cut to the same sprite.
    EXPECT_TRUE(LooksLike(pixels.Pixel(18, 6 + 66), {255, 255, 255, 255}, 8)) << "the frame, outside the photo's curve";
    EXPECT_TRUE(LooksLike(pixels.Pixel(30, 6 + 60), Red)) << "the photo, inside it";
}

TEST_F(Thumbnails, AveragesThePhotoOverEachPixelAndKeepOnePicturePerPhotoAndDensity) {
    // Stripes a pixel wide, four of them to each pixel of the picture: a point sample would give black or white.
    Image stripes(416, 256, PixelFormat::Rgb8);
    for (int y = 0; y < stripes.Height(); ++y) {
        for (int x = 0; x < stripes.Width(); ++x) {
            const std::uint8_t value = x % 2 ? 255 : 0;
            stripes.SetPixel(x, y, {value, value, value, 255});
        }
    }
    const Texture photo(std::move(stripes));
    PhotoThumbnails thumbnails;
    const PhotoCellLook look = TopLeftLook();
    EXPECT_EQ(thumbnails.Find(3, look, 1), nullptr);
    const auto picture = Made(thumbnails, 3, photo, look, 1);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(LooksLike(picture->Pixels().Pixel(60, 46), {128, 128, 128, 255}, 3));

    EXPECT_EQ(thumbnails.Find(3, look, 1), picture);
    EXPECT_TRUE(thumbnails.Make(3, photo, look, 1));
    EXPECT_FALSE(thumbnails.IsMaking(3, look, 1)) << "made once";
    EXPECT_EQ(thumbnails.Find(3, look, 1), picture);
    const auto denser = Made(thumbnails, 3, photo, look, 1.5f);
    ASSERT_NE(denser, nullptr);
    ASSERT_NE(denser, picture);
    EXPECT_EQ(denser->Size(), (PixelSize{180, 129})) << "at the density it is shown at";
    const auto other = Made(thumbnails, 4, photo, look, 1);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, picture) << "each photo its own";
    EXPECT_EQ(thumbnails.Count(), 3u);
}

TEST_F(Thumbnails, AFewAreMadeAtOnceAsideFromTheFrameAndNoneIsHandedBackOnceTheyAreGone) {
    const Texture photo(HalvedPhoto());
    const PhotoCellLook look = TopLeftLook();
    auto thumbnails = std::make_unique<PhotoThumbnails>();
    for (int id = 1; id <= PhotoThumbnails::MOST_MADE_AT_ONCE; ++id) {
        ASSERT_TRUE(thumbnails->Make(id, photo, look, 1));
        EXPECT_TRUE(thumbnails->IsMaking(id, look, 1));
        EXPECT_EQ(thumbnails->Find(id, look, 1), nullptr) << "not within the frame that asked";
        EXPECT_TRUE(thumbnails->Make(id, photo, look, 1)) << "asked again while it is made";
    }
    constexpr int next = PhotoThumbnails::MOST_MADE_AT_ONCE + 1;
    EXPECT_FALSE(thumbnails->Make(next, photo, look, 1)) << "one too many";
    EXPECT_FALSE(thumbnails->IsMaking(next, look, 1));
    ASSERT_TRUE(RunUntil([&] { return thumbnails->Count() == PhotoThumbnails::MOST_MADE_AT_ONCE; }));
    EXPECT_TRUE(thumbnails->Make(next, photo, look, 1));

    // The feed is left while a picture is made: the thread's work is dropped when it is done.
    thumbnails = nullptr;
    RunFrames(3);
}

}  // namespace
