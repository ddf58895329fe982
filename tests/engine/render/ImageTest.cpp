#include "engine/render/Image.h"

#include "support/GraphicsTest.h"

namespace {

constexpr Colour32 Red{255, 0, 0, 255};
constexpr Colour32 Blue{0, 0, 255, 255};

Image RedBelowBlue() {
    Image image(32, 64, Blue);
    image.Paste(Image(32, 32, Red), 0, 0);
    return image;
}

TEST(Image, ComesBackFromPngAndJpegTheSameWayUp) {
    const Image image = RedBelowBlue();
    EXPECT_EQ(Image::Decode(image.EncodePng()), image);

    const auto jpeg = Image::Decode(image.Converted(PixelFormat::Rgb8).EncodeJpeg());
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(LooksLike(jpeg->Pixel(5, 5), Red, 6));
    EXPECT_TRUE(LooksLike(jpeg->Pixel(5, 60), Blue, 6));
}

TEST(Image, RefusesWhatIsNotAPictureAndRectanglesOutsideIt) {
    Image image = RedBelowBlue();
    EXPECT_FALSE(Image::Decode(""));
    EXPECT_FALSE(Image::Decode(image.EncodePng().substr(0, 40)));
    EXPECT_THROW(image.Cropped({30, 0, 3, 1}), std::out_of_range);
    EXPECT_THROW(image.Paste(Image(2, 2), -1, 0), std::out_of_range);
}

}  // namespace
