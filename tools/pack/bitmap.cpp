/*
 * Turns PNG bytes into RGBA pixels and back through libpng's simplified interface, and inspects or
 * cuts the pixels in between.
 */
#include "pack/bitmap.h"

#include <png.h>

#include <algorithm>

#include "pack/files.h"

namespace Pack {

Bitmap Bitmap::FromPng(std::string_view png) {
  png_image image{.version = PNG_IMAGE_VERSION};
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) throw Error("{}", image.message);
  // Set between the two reading calls, this makes libpng convert whatever the file holds to four
  // bytes a pixel, the layout of Pixel.
  image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap({image.width, image.height});
  if (!png_image_finish_read(&image, nullptr, bitmap._pixels.data(), 0, nullptr)) throw Error("{}", image.message);
  return bitmap;
}

std::string Bitmap::ToPng() const {
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = static_cast<png_uint_32>(_size.x),
                  .height = static_cast<png_uint_32>(_size.y),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  // This is an upper bound. Writing replaces it with the true length, to which the string is then
  // cut.
  png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string png(length, '\0');
  if (!png_image_write_to_memory(&image, png.data(), &length, 0, _pixels.data(), 0, nullptr)) {
    throw Error("{}", image.message);
  }
  return png.substr(0, length);
}

bool Bitmap::IsOpaque() const {
  return std::ranges::all_of(_pixels, [](Pixel pixel) { return pixel.alpha == UINT8_MAX; });
}

// The rectangle must lie inside the bitmap, as nothing here checks it.
Bitmap Bitmap::Cut(glm::ivec2 corner, glm::ivec2 size) const {
  Bitmap piece(size);
  for (int y = 0; y < size.y; ++y) std::copy_n(&at(corner.x, corner.y + y), size.x, &piece.at(0, y));
  return piece;
}

}  // namespace Pack
