/*
 * Checks images in memory, without drawing: encoding and decoding, the bounds of cropping and
 * pasting, and halving. Row 0 is the bottom row, so a picture that came back upside down would
 * show blue where red belongs.
 */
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

    // JPEG is lossy, so pixels well away from the border between the colours are compared, with
    // some tolerance.
    const auto jpeg = Image::Decode(image.Converted(PixelFormat::Rgb8).EncodeJpeg());
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(LooksLike(jpeg->Pixel(5, 5), Red, 6));
    EXPECT_TRUE(LooksLike(jpeg->Pixel(5, 60), Blue, 6));
}

TEST(Image, RefusesWhatIsNotAPictureAndRectanglesOutsideIt) {
    Image image = RedBelowBlue();
    EXPECT_FALSE(Image::Decode(""));
    // Forty bytes hold the PNG signature and header, which take 33, but not the pixels.
    EXPECT_FALSE(Image::Decode(image.EncodePng().substr(0, 40)));
    // Columns 30 to 32 are asked for, and the last one is 31.
    EXPECT_THROW(image.Cropped({30, 0, 3, 1}), std::out_of_range);
    EXPECT_THROW(image.Paste(Image(2, 2), -1, 0), std::out_of_range);
}

TEST(Image, HalvesIntoTheMeanOfEachTwoByTwo) {
    Image stripes(4, 2, Blue);
    for (int y = 0; y < 2; ++y) stripes.SetPixel(0, y, Red), stripes.SetPixel(2, y, Red);
    const Image halved = stripes.Halved();
    ASSERT_EQ(halved.Size(), (PixelSize{2, 1}));
    // The mean of 255 and 0 is 127.5, rounded up to 128.
    EXPECT_EQ(halved.Pixel(0, 0), (Colour32{128, 0, 128, 255}));
    EXPECT_EQ(halved.Pixel(1, 0), (Colour32{128, 0, 128, 255}));

    // An odd last column or row is left out of the smaller size, as a texture's levels leave it; one pixel stays one.
    Image odd(3, 1, Red);
    odd.SetPixel(2, 0, Blue);
    EXPECT_EQ(odd.Halved().Size(), (PixelSize{1, 1}));
    EXPECT_EQ(odd.Halved().Pixel(0, 0), Red);
    EXPECT_EQ(odd.Halved().Halved().Size(), (PixelSize{1, 1}));

    Image grey(2, 2, PixelFormat::R8);
    grey.Bytes()[0] = 10, grey.Bytes()[1] = 20, grey.Bytes()[2] = 30, grey.Bytes()[3] = 41;
    // 101 / 4 is 25.25, rounded to 25.
    EXPECT_EQ(grey.Halved().Bytes()[0], 25);
}

}  // namespace
