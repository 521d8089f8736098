/*
 * Checks the halved copies that `SmallerCopies` makes of a picture, given whole through `Of` or in
 * bands from the top down through `Add`. Both hand back rows marked with a level and a y, and a
 * smaller copy may come before a larger one. `Assemble` pastes the rows into full pictures, so
 * that the results for different band heights can be compared.
 */
#include <gtest/gtest.h>

#include "engine/render/smaller_copies.h"

namespace Engine {
namespace {

/// A picture in which every pixel differs from its neighbours.
Pixmap Noise(int width, int height) {
  Pixmap picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto value = [&](int salt) { return static_cast<std::uint8_t>((x * 37 + y * 101 + salt * 53) % 251); };
      picture.At(x, y) = {value(1), value(2), value(3), value(4)};
    }
  }
  return picture;
}

/// Each copy put together from the rows that came for it.
std::vector<Pixmap> Assemble(const std::vector<SmallerCopies::Rows>& made, const std::vector<Pixmap>& empty) {
  // `empty` brings the sizes and a filler colour. Levels count from 1, and `at` throws for a level
  // that has no copy.
  std::vector<Pixmap> copies = empty;
  for (const SmallerCopies::Rows& rows : made) copies.at(rows.level - 1).Paste(rows.pixels, 0, rows.y);
  return copies;
}

TEST(SmallerCopiesTest, APixelIsTheRoundedMeanOfFourAndOddEdgesAreLeftOut) {
  Pixmap picture(3, 3, {9, 9, 9, 9});
  picture.At(0, 0) = {0, 1, 2, 255};
  picture.At(1, 0) = {4, 1, 2, 255};
  picture.At(0, 1) = {0, 2, 2, 0};
  picture.At(1, 1) = {0, 1, 3, 0};
  const auto copies = SmallerCopies::Of(picture, 1);
  ASSERT_EQ(copies.size(), 1U);
  EXPECT_EQ(copies[0].level, 1);
  // Red is 4 / 4, green 5 / 4 and blue 9 / 4, rounded to 1, 1 and 2; alpha is 510 / 4 = 127.5,
  // rounded up. The nines in the third row and column take no part, and colour is not weighted by
  // alpha.
  EXPECT_EQ(copies[0].pixels, Pixmap(1, 1, {1, 1, 2, 128}));
}

TEST(SmallerCopiesTest, ASideOfOnePixelIsUsedTwice) {
  Pixmap strip(4, 1);
  strip.At(0, 0) = {10, 0, 0, 255};
  strip.At(1, 0) = {20, 0, 0, 255};
  strip.At(2, 0) = {40, 0, 0, 255};
  strip.At(3, 0) = {40, 0, 0, 255};
  const auto copies = SmallerCopies::Of(strip, 2);
  ASSERT_EQ(copies.size(), 2U);
  for (const auto& rows : copies) EXPECT_EQ(rows.pixels.height(), 1) << rows.level;
  EXPECT_EQ(copies[0].level, 2) << "each copy is handed over after the smaller ones that it completed";
  // Made from the first copy: (15 + 40) / 2 = 27.5, rounded up.
  EXPECT_EQ(copies[0].pixels, Pixmap(1, 1, {28, 0, 0, 255}));
  EXPECT_EQ(copies[1].pixels.At(0, 0), (Color32{15, 0, 0, 255}));
  EXPECT_EQ(copies[1].pixels.At(1, 0), (Color32{40, 0, 0, 255}));
}

TEST(SmallerCopiesTest, BandsOfAnyHeightMakeTheCopiesOfTheWholePicture) {
  for (const auto [width, height] : {std::pair{13, 11}, {16, 16}, {7, 2}, {8, 21}}) {
    const Pixmap picture = Noise(width, height);
    const int levels = SmallerCopyCount(width, height);
    std::vector<Pixmap> empty;
    for (int level = 1, w = width, h = height; level <= levels; ++level) {
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      empty.emplace_back(w, h, Color32{1, 2, 3, 4});
    }
    const std::vector<Pixmap> whole = Assemble(SmallerCopies::Of(picture, levels), empty);
    for (const int rows : {1, 2, 3, 5, 16}) {
      SmallerCopies copies(width, height, levels);
      std::vector<SmallerCopies::Rows> made;
      for (int top = height; top > 0; top -= rows) {
        // The last band may be shorter: 11 rows in threes start at y 8, 5, 2 and 0. Two rows that
        // are averaged together can fall into different bands, here 5 and 4.
        const int y = std::max(0, top - rows);
        for (auto& each : copies.Add(picture.Cropped({0, y, width, top - y}), y)) made.push_back(std::move(each));
      }
      EXPECT_EQ(Assemble(made, empty), whole) << width << " x " << height << " in bands of " << rows;
    }
  }
}

TEST(SmallerCopiesTest, HalvingStopsAtTwoCopiesOrASinglePixel) {
  // The largest picture could be halved further, which shows the limit of two.
  for (const auto [width, height, count] : {std::tuple{1, 1, 0}, {2, 1, 1}, {1, 3, 1}, {4, 4, 2}, {2048, 1704, 2}}) {
    EXPECT_EQ(SmallerCopyCount(width, height), count) << width << " x " << height;
  }
}

}  // namespace
}  // namespace Engine
