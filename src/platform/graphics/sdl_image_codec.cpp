/*
 * Turns PNG and JPEG bytes into Pixmaps and back through SDL2_image, and can hand out a plain PNG
 * a band of rows at a time through libpng. Pixmap rows count from the bottom and SDL's from the
 * top, so each path between them reverses the rows. A whole decode passes through an RGBA32
 * surface. An encode passes through a surface in the target format, and Collect gathers the output
 * in a string. DecodeInBands tries PngRows first and falls back on the base class when that cannot
 * serve.
 */
#include "platform/graphics/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL keeps only its latest error text, so this must run before another SDL call can replace it.
[[noreturn]] void Fail(std::string_view doing) {
  throw ImageError(fmt::format("Cannot {}: {}", doing, SDL_GetError()));
}

Surface Own(SDL_Surface* surface, std::string_view doing) {
  if (!surface) Fail(doing);
  return {surface, SDL_FreeSurface};
}

/// SDL counts rows from the top.
void* RowFromBottom(const SDL_Surface& surface, int y) {
  // In a surface 3 rows high, y = 0 gives SDL's row 2 and y = 2 gives its row 0. The step is the
  // pitch, not the width, because SDL may pad its rows.
  return static_cast<char*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

Surface ToSurface(const Pixmap& picture, Uint32 format) {
  if (picture.empty()) throw ImageError("Cannot encode an empty picture.");
  Surface surface =
      Own(SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 0, format), "encode a picture");
  for (int y = 0; y < picture.height(); ++y) {
    const auto row = picture.Row(y);
    // Rows are converted singly because they land in reverse order. Going to RGB24 drops the alpha
    // without blending it.
    SDL_ConvertPixels(picture.width(), 1, SDL_PIXELFORMAT_RGBA32, row.data(), static_cast<int>(row.size_bytes()),
                      format, RowFromBottom(*surface, y), surface->pitch);
  }
  return surface;
}

/// Collects what `save` writes to the stream that it is given.
template <class Save>
std::string Collect(Save save) {
  std::string bytes;
  SDL_RWops stream{};
  // A lambda without captures is all that SDL's function pointers can take, so the string travels
  // in the stream itself.
  stream.hidden.unknown.data1 = &bytes;
  // Refusing to seek keeps the output append-only, which is all that `write` can do.
  stream.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  if (save(&stream) != 0) Fail("encode a picture");
  return bytes;
}

/// Reads a PNG file a row at a time. The library reports a failure by a long jump back into `Read`, so nothing there
/// that the jump would skip may need destroying.
class PngRows {
 public:
  explicit PngRows(std::string_view bytes) : _bytes(bytes) {
    _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (_png) _info = png_create_info_struct(_png);
    if (!_info) throw ImageError("Cannot decode a picture: out of memory.");
    png_set_read_fn(_png, this, OnRead);
  }
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;
  ~PngRows() { png_destroy_read_struct(&_png, &_info, nullptr); }

  /// False, having read nothing, for an interlaced file, whose rows come in several passes.
  bool Read(int rows, const BandSink& take) {
    // The jump from OnError lands here, so this must precede the calls below that can fail. The
    // exception is thrown from this frame and not through the C library.
    if (setjmp(png_jmpbuf(_png))) throw ImageError(fmt::format("Cannot decode a picture: {}", _error));
    png_read_info(_png, _info);
    if (png_get_interlace_type(_png, _info) != PNG_INTERLACE_NONE) return false;
    // The same pixels as a whole decode: eight bits a channel, RGBA, no gamma.
    png_set_expand(_png);
    png_set_strip_16(_png);
    png_set_gray_to_rgb(_png);
    // Adds opaque alpha only where the file has none, so that each pixel fills the four bytes that
    // it has in the band.
    png_set_add_alpha(_png, 0xff, PNG_FILLER_AFTER);
    // Must follow the conversions above: it makes them take effect before rows are read.
    png_read_update_info(_png, _info);
    const int width = static_cast<int>(png_get_image_width(_png, _info));
    const int height = static_cast<int>(png_get_image_height(_png, _info));
    _band = Pixmap(width, std::min(rows, height));
    // For 10 rows in bands of 4, the counts are 4, 4 and 2, and the offsets from the bottom given
    // to `take` are 6, 2 and 0. `rows` must be at least 1, since the loop advances by the band's
    // height.
    for (int top = 0; top < height; top += _band.height()) {
      const int count = std::min(_band.height(), height - top);
      // The file gives its top row first, which is the highest index in a Pixmap.
      for (int row = count - 1; row >= 0; --row) {
        png_read_row(_png, reinterpret_cast<png_bytep>(_band.Row(row).data()), nullptr);
      }
      take(count == _band.height() ? _band : _band.Cropped({0, _band.height() - count, width, count}),
           height - top - count);
    }
    return true;
  }

 private:
  [[noreturn]] static void OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
    // Copies at most 255 characters into a zeroed array, so the text stays terminated.
    std::strncpy(self->_error, message, sizeof self->_error - 1);
    png_longjmp(png, 1);
  }

  // Without a handler, libpng would print its warnings to stderr.
  static void OnWarning(png_structp, png_const_charp) {}

  static void OnRead(png_structp png, png_bytep into, png_size_t length) {
    auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
    // Comparing with what is left cannot overflow, as `_read` never passes the size. png_error
    // does not return, so the copy is never reached with too great a length.
    if (length > self->_bytes.size() - self->_read) png_error(png, "the file is cut short");
    std::memcpy(into, self->_bytes.data() + self->_read, length);
    self->_read += length;
  }

  // Only a view: the caller's bytes must outlive the reader.
  std::string_view _bytes;
  std::size_t _read = 0;
  png_structp _png = nullptr;
  png_infop _info = nullptr;
  Pixmap _band;           ///< Held here, out of the way of the jump.
  char _error[256] = {};  ///< The library's message, which the jump could not carry in a string.
};

/// Keeps the PNG and JPEG libraries loaded for as long as it lives.
class SdlImageCodec final : public IImageCodec {
 public:
  SdlImageCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
  SdlImageCodec(const SdlImageCodec&) = delete;
  SdlImageCodec& operator=(const SdlImageCodec&) = delete;
  ~SdlImageCodec() override { IMG_Quit(); }

  Pixmap Decode(std::string_view bytes) override {
    if (bytes.size() > INT_MAX) throw ImageError("Cannot decode a picture: the file is too long.");
    // SDL_TRUE has the loader close the stream, whether or not it succeeds.
    Surface surface = Own(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE),
                          "decode a picture");
    // Loaders may return other layouts, such as three bytes a pixel, while the copy below needs
    // exactly RGBA.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
      surface = Own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0), "decode a picture");
    }
    Pixmap picture(surface->w, surface->h);
    for (int y = 0; y < picture.height(); ++y) {
      const auto row = picture.Row(y);
      SDL_memcpy(row.data(), RowFromBottom(*surface, y), row.size_bytes());
    }
    return picture;
  }

  void DecodeInBands(std::string_view bytes, int rows, const BandSink& take) override {
    const bool isPng = bytes.starts_with("\x89PNG");
    // Read returns false only before its first call to `take`, so the fallback never delivers a
    // band twice.
    if (!isPng || !PngRows(bytes).Read(rows, take)) IImageCodec::DecodeInBands(bytes, rows, take);
  }

  std::string EncodePng(const Pixmap& picture, PngChannels channels) override {
    const Surface surface =
        ToSurface(picture, channels == PngChannels::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    // SDL_FALSE leaves the stream open: it lives on Collect's stack and has no close function.
    return Collect([&](SDL_RWops* stream) { return IMG_SavePNG_RW(surface.get(), stream, SDL_FALSE); });
  }

  std::string EncodeJpeg(const Pixmap& picture, int quality) override {
    const Surface surface = ToSurface(picture, SDL_PIXELFORMAT_RGB24);
    return Collect([&](SDL_RWops* stream) { return IMG_SaveJPG_RW(surface.get(), stream, SDL_FALSE, quality); });
  }
};

}  // namespace

std::unique_ptr<IImageCodec> MakeSdlImageCodec() { return std::make_unique<SdlImageCodec>(); }

}  // namespace Engine
