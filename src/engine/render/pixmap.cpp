/*
 * Checks pixel rectangles, and cuts, pastes and resizes pictures held as one block of rows. Access
 * by row, pixel or part passes through `Require` first, so a bad coordinate throws before memory
 * is touched; `pixels()` has no such check. `Scaled` premultiplies a copy, runs `Interpolated`
 * until the size is reached, and converts back.
 */
#include "engine/render/pixmap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int kFull = 255;

/// Where the middle of a stretched pixel falls between two source pixels.
struct Tap {
  // Halving 4 pixels to 2, index 0 has its centre at 1.0 and its position at 0.5, so pixels 0 and
  // 1 count half each. Clamping at both ends keeps the taps inside the source.
  Tap(int index, int count, int sourceCount) {
    const float centre =
        (static_cast<float>(index) + 0.5f) * static_cast<float>(sourceCount) / static_cast<float>(count);
    const float position = std::max(centre - 0.5f, 0.0f);
    low = static_cast<int>(position);
    high = std::min(low + 1, sourceCount - 1);
    share = position - static_cast<float>(low);
  }

  int low;
  int high;
  float share;
};

glm::vec4 Mix(std::span<const Color32> row, const Tap& tap) {
  const auto channels = [](Color32 c) { return glm::vec4(c.r, c.g, c.b, c.a); };
  return glm::mix(channels(row[tap.low]), channels(row[tap.high]), tap.share);
}

Pixmap Interpolated(const Pixmap& source, int width, int height) {
  Pixmap result(width, height);
  for (int y = 0; y < height; ++y) {
    const Tap rows(y, height, source.height());
    for (int x = 0; Color32 & pixel : result.Row(y)) {
      const Tap columns(x++, width, source.width());
      // The conversion to bytes drops the fraction, so adding 0.5 first rounds to the nearest.
      const glm::u8vec4 mixed(
          glm::mix(Mix(source.Row(rows.low), columns), Mix(source.Row(rows.high), columns), rows.share) + 0.5f);
      pixel = {mixed.r, mixed.g, mixed.b, mixed.a};
    }
  }
  return result;
}

}  // namespace

void PixelRect::Require(const PixelRect& part) const {
  // Subtracting avoids forming `part.x + part.width`, which could overflow. In a picture 4 wide, a
  // part at x 3 with width 2 fails, as 2 is more than 4 - 3.
  if (part.width > 0 && part.height > 0 && part.x >= x && part.y >= y && part.width <= width - (part.x - x) &&
      part.height <= height - (part.y - y)) {
    return;
  }
  throw ArgumentError(fmt::format("{} x {} pixels at ({}, {}) do not lie in a picture of {} x {}.", part.width,
                                  part.height, part.x, part.y, width, height));
}

Rect PixelRect::ShareOf(const PixelRect& part) const {
  Require(part);
  const Vector2 corner = Vector2(part.x - x, part.y - y) / Vector2(width, height);
  const Vector2 size = Vector2(part.width, part.height) / Vector2(width, height);
  return {corner.x, corner.y, size.x, size.y};
}

Pixmap::Pixmap(int width, int height, Color32 fill) : _width(width), _height(height) {
  if (!IsValidSize(width, height)) {
    throw ArgumentError(fmt::format("A picture cannot be {} x {} pixels.", width, height));
  }
  _pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

std::span<Color32> Pixmap::Row(int y) {
  area().Require({0, y, _width, 1});
  return pixels().subspan(static_cast<std::size_t>(y) * _width, _width);
}

std::span<const Color32> Pixmap::Row(int y) const {
  area().Require({0, y, _width, 1});
  return pixels().subspan(static_cast<std::size_t>(y) * _width, _width);
}

Color32& Pixmap::At(int x, int y) {
  // `Row` checks only y, so x needs a check of its own.
  area().Require({x, y, 1, 1});
  return Row(y)[x];
}

Color32 Pixmap::At(int x, int y) const {
  area().Require({x, y, 1, 1});
  return Row(y)[x];
}

Pixmap Pixmap::Cropped(const PixelRect& part) const {
  area().Require(part);
  Pixmap result(part.width, part.height);
  for (int y = 0; y < part.height; ++y) {
    std::ranges::copy(Row(part.y + y).subspan(part.x, part.width), result.Row(y).begin());
  }
  return result;
}

void Pixmap::Paste(const Pixmap& source, int x, int y) {
  // Checked as a whole before the first row is copied, so a refused paste changes nothing.
  area().Require({x, y, source.width(), source.height()});
  for (int row = 0; row < source.height(); ++row) std::ranges::copy(source.Row(row), Row(y + row).begin() + x);
}

Pixmap Pixmap::Scaled(int width, int height) const {
  Pixmap result = *this;
  if (width == _width && height == _height) return result;
  // Premultiplied, so that clear pixels lend no colour; at most halved at a time, so that none is skipped.
  result.Premultiply();
  do {
    // Shrinking 100 to 10 passes through 50, 25 and 12, while enlarging takes one step. A side
    // below 1 is handed on unchanged, for the constructor to refuse.
    result = Interpolated(result, width > 0 ? std::max(width, result.width() / 2) : width,
                          height > 0 ? std::max(height, result.height() / 2) : height);
  } while (result.width() != width || result.height() != height);
  result.Unpremultiply();
  return result;
}

void Pixmap::Premultiply() {
  for (Color32& pixel : _pixels) {
    if (pixel.a == kFull) continue;
    // Adding half the divisor rounds: 200 at alpha 128 becomes 25727 / 255, which is 100.
    const auto scale = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + kFull / 2) / kFull); };
    pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
  }
}

void Pixmap::Unpremultiply() {
  for (Color32& pixel : _pixels) {
    if (pixel.a == kFull || pixel.a == 0) continue;
    const auto scale = [&](int channel) {
      // A channel above its alpha would pass 255 and wrap: 130 at alpha 128 gives 259, capped to
      // 255.
      return static_cast<std::uint8_t>(std::min((channel * kFull + pixel.a / 2) / pixel.a, kFull));
    };
    pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
  }
}

}  // namespace Engine
