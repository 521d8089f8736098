/*
 * Checks encoding, decoding and scaling by sending small known pictures through them. The two ways
 * to decode are held against each other: `FromBands` joins the bands of `DecodeImageInBands` into
 * one picture, which must equal the result of `DecodeImage`. Damaged files are made by cutting or
 * overwriting good ones, partly inside their headers.
 */
#include "render_test.h"

namespace Engine {
namespace {

using ImageTest = RenderTest;

// A PNG opens with 8 signature bytes and then the length and type of its first chunk, 4 bytes
// each, so the width starts at 16.
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngColorTypeOffset = 25;

TEST_F(ImageTest, PngKeepsEveryPixelOrDropsAlphaOnRequest) {
  Pixmap picture = Quarters(10).Cropped({0, 0, 7, 10});
  picture.At(1, 2) = {10, 20, 30, 40};
  EXPECT_EQ(DecodeImage(EncodePng(picture)), picture);

  const std::string opaque = EncodePng(picture, PngChannels::Rgb);
  EXPECT_EQ(opaque[kPngColorTypeOffset], 2);
  EXPECT_EQ(DecodeImage(opaque).At(1, 2), (Color32{10, 20, 30, 255}));
}

/// The picture that `DecodeImageInBands` hands over, put back together.
Pixmap FromBands(std::string_view bytes, int rows) {
  // Filled with a colour of its own, so that rows which no band covers show up in the comparison.
  Pixmap whole(MeasureImage(bytes).width, MeasureImage(bytes).height, {1, 2, 3, 4});
  int below = whole.height();
  DecodeImageInBands(bytes, rows, [&](const Pixmap& band, int y) {
    EXPECT_EQ(y + band.height(), below) << "bands come from the top down, each right below the last";
    below = y;
    whole.Paste(band, 0, y);
  });
  EXPECT_EQ(below, 0);
  return whole;
}

TEST_F(ImageTest, BandsGiveTheSamePixelsAsAWholeDecode) {
  Pixmap picture = Quarters(10).Cropped({0, 0, 7, 10});
  picture.At(1, 2) = {10, 20, 30, 40};
  const std::string files[] = {EncodePng(picture), EncodePng(picture, PngChannels::Rgb), EncodeJpeg(Quarters(64))};
  for (const std::string& file : files) {
    for (const int rows : {1, 3, 10, 64}) EXPECT_EQ(FromBands(file, rows), DecodeImage(file)) << rows;
  }
}

TEST_F(ImageTest, JpegKeepsTheLookAndTheWayUp) {
  const std::string bytes = EncodeJpeg(Quarters(64).Cropped({0, 0, 50, 64}));
  EXPECT_EQ(MeasureImage(bytes), (PixelRect{0, 0, 50, 64}));
  const Pixmap picture = DecodeImage(bytes);
  EXPECT_THAT(picture.At(8, 8), IsColor(kRed, 8));
  EXPECT_THAT(picture.At(8, 56), IsColor(kBlue, 8));
}

TEST_F(ImageTest, DamagedAndHugeFilesAreErrors) {
  const std::string png = EncodePng(Quarters(64));
  const std::string jpeg = EncodeJpeg(Quarters(64));
  // The marker of the frame header. Two bytes of length and one of precision follow it, so height
  // and width start 5 and 7 bytes from here.
  const std::size_t jpegFrame = jpeg.find("\xff\xc0");
  const std::string files[] = {
      "",
      "GIF89a, which we do not read",
      png.substr(0, 20),
      png.substr(0, png.size() / 2),
      std::string(png).replace(kPngWidthOffset, 4, "\xff\xff\xff\xff"),
      jpeg.substr(0, jpegFrame + 6),
      jpeg.substr(0, jpegFrame + 12),
      std::string(jpeg).replace(jpegFrame + 5, 4, "\xf0\x01\xf0\x01"),
  };
  for (int i = 0; const std::string& file : files) {
    EXPECT_THROW(DecodeImage(file), ImageError) << i;
    EXPECT_THROW(DecodeImageInBands(file, 4, [](const Pixmap&, int) {}), ImageError) << i++;
  }
}

TEST(PixmapTest, ShrinkingAveragesAllPixelsAndIgnoresTheColourOfClearOnes) {
  Pixmap stripes(64, 1, Pixel(kGreen, 0));
  for (int x = 0; x < 64; x += 4) stripes.At(x, 0) = Pixel(kRed);
  const Color32 mixed = stripes.Scaled(2, 3).At(1, 2);
  // Each half of the 64 pixels has 8 red ones among 32, so alpha is 255 / 4, rounded to 64, while
  // the clear green adds nothing to the colour.
  EXPECT_EQ(mixed, (Color32{255, 0, 0, 64}));
  EXPECT_THROW(stripes.Scaled(0, 1), ArgumentError);
}

}  // namespace
}  // namespace Engine
