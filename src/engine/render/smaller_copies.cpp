/*
 * Halves a picture again and again while its bands arrive from the top down, with row 0 at the
 * bottom. Halve turns a band into rows of one copy and calls itself with them for the next.
 * Between calls, `_levels` keeps the rows that still lack a partner below, so one object serves
 * one picture.
 */
#include "engine/render/smaller_copies.h"

#include <algorithm>

namespace Engine {
namespace {

// Adding 2 before the division rounds to nearest: a sum of 2 gives 1, a sum of 1 gives 0.
Color32 Mean(Color32 a, Color32 b, Color32 c, Color32 d) {
  const auto mean = [](int w, int x, int y, int z) { return static_cast<std::uint8_t>((w + x + y + z + 2) / 4); };
  return {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)};
}

}  // namespace

int SmallerCopyCount(int width, int height) {
  int count = 0;
  // The longer side decides: 5 by 1 halves through 2 to 1, which is two copies.
  for (int side = std::max(width, height); side > 1 && count < kSmallerCopies; side /= 2) ++count;
  return count;
}

SmallerCopies::SmallerCopies(int width, int height, int levels) : _width(width), _height(height) {
  for (int level = 0; level < levels; ++level) {
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    _levels.push_back({width, height, {}});
  }
}

std::vector<SmallerCopies::Rows> SmallerCopies::Add(const Pixmap& band, int y) {
  std::vector<Rows> made;
  if (!_levels.empty()) Halve(0, band, y, made);
  return made;
}

std::vector<SmallerCopies::Rows> SmallerCopies::Of(const Pixmap& picture, int levels) {
  return SmallerCopies(picture.width(), picture.height(), levels).Add(picture, 0);
}

void SmallerCopies::Halve(std::size_t level, const Pixmap& band, int y, std::vector<Rows>& made) {
  const int sourceWidth = level == 0 ? _width : _levels[level - 1].width;
  const int sourceHeight = level == 0 ? _height : _levels[level - 1].height;
  Level& copy = _levels[level];
  Pixmap joined;
  if (!copy.waiting.empty()) {
    // The waiting row lies directly above this band, hence its place at `band.height()`.
    joined = Pixmap(band.width(), band.height() + 1);
    joined.Paste(band, 0, 0);
    joined.Paste(copy.waiting, 0, band.height());
    copy.waiting = {};
  }
  const Pixmap& rows = joined.empty() ? band : joined;
  const int top = y + rows.height();
  // Rounding up skips an odd `y`: a band from row 5 starts at copy row 3, made of rows 6 and 7,
  // while row 5 waits for row 4.
  const int first = (y + 1) / 2;
  int last = first;  // One past the last row of the copy that these rows complete.
  while (last < copy.height && std::min(2 * last + 1, sourceHeight - 1) < top) ++last;
  // The lowest row waits for its partner in the next band.
  if (y % 2 == 1) copy.waiting = rows.Cropped({0, 0, rows.width(), 1});
  if (last == first) return;

  Pixmap halved(copy.width, last - first);
  for (int row = first; row < last; ++row) {
    const auto lower = rows.Row(2 * row - y);
    const auto upper = rows.Row(std::min(2 * row + 1, sourceHeight - 1) - y);
    const auto into = halved.Row(row - first);
    for (int column = 0; column < copy.width; ++column) {
      const int left = 2 * column;
      const int right = std::min(left + 1, sourceWidth - 1);
      into[column] = Mean(lower[left], lower[right], upper[left], upper[right]);
    }
  }
  // Must come before the push, which moves `halved` away; rows of smaller copies therefore come
  // first in `made`.
  if (level + 1 < _levels.size()) Halve(level + 1, halved, first, made);
  made.push_back({static_cast<int>(level) + 1, first, std::move(halved)});
}

}  // namespace Engine
