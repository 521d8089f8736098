#pragma once

#include <vector>

#include "engine/render/pixmap.h"

namespace Engine {

/// How many halved copies art keeps of itself, to be drawn small from: atlases keep four pixels around each sprite,
/// which is enough for two halvings.
inline constexpr int kSmallerCopies = 2;

/// How many of them a picture of that size has: halving stops at a single pixel.
int SmallerCopyCount(int width, int height);

/// Makes the halved copies that art is drawn from when it is drawn small, each from the one above it, while the picture
/// arrives in bands from its top row down, so that the picture is never held whole.
///
/// A pixel of a copy is the mean of two by two pixels of the one above, which should be premultiplied. A copy is half
/// as wide and as high, rounded down, but at least one pixel; an odd last row or column is left out, and a side of one
/// pixel is used twice.
class SmallerCopies {
 public:
  /// Rows of one copy, from `y` up.
  struct Rows {
    int level = 0;  ///< 1 is half the size of the picture.
    int y = 0;
    Pixmap pixels;
  };

  SmallerCopies(int width, int height, int levels);

  /// The rows of every copy that this band, the picture's rows from `y` up, completes. Bands must come in order, each
  /// ending where the last began.
  std::vector<Rows> Add(const Pixmap& band, int y);

  /// All the copies of a whole picture.
  static std::vector<Rows> Of(const Pixmap& picture, int levels);

 private:
  /// One copy, and the row of the one above it that waits for the row below it.
  struct Level {
    int width = 0;
    int height = 0;
    Pixmap waiting;
  };

  void Halve(std::size_t level, const Pixmap& band, int y, std::vector<Rows>& made);

  int _width;
  int _height;
  std::vector<Level> _levels;
};

}  // namespace Engine
