#include "platform/graphics/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <climits>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

[[noreturn]] void Fail(std::string_view doing) {
  throw ImageError(fmt::format("Cannot {}: {}", doing, SDL_GetError()));
}

Surface Own(SDL_Surface* surface, std::string_view doing) {
  if (!surface) Fail(doing);
  return {surface, SDL_FreeSurface};
}

/// SDL counts rows from the top.
void* RowFromBottom(const SDL_Surface& surface, int y) {
  return static_cast<char*>(surface.pixels) + static_cast<std::ptrdiff_t>(surface.h - 1 - y) * surface.pitch;
}

Surface ToSurface(const Pixmap& picture, Uint32 format) {
  if (picture.empty()) throw ImageError("Cannot encode an empty picture.");
  Surface surface =
      Own(SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 0, format), "encode a picture");
  for (int y = 0; y < picture.height(); ++y) {
    const auto row = picture.Row(y);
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
  stream.hidden.unknown.data1 = &bytes;
  stream.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  if (save(&stream) != 0) Fail("encode a picture");
  return bytes;
}

/// Keeps the PNG and JPEG libraries loaded for as long as it lives.
class SdlImageCodec final : public IImageCodec {
 public:
  SdlImageCodec() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
  SdlImageCodec(const SdlImageCodec&) = delete;
  SdlImageCodec& operator=(const SdlImageCodec&) = delete;
  ~SdlImageCodec() override { IMG_Quit(); }

  Pixmap Decode(std::string_view bytes) override {
    if (bytes.size() > INT_MAX) throw ImageError("Cannot decode a picture: the file is too long.");
    Surface surface = Own(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE),
                          "decode a picture");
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

  std::string EncodePng(const Pixmap& picture, PngChannels channels) override {
    const Surface surface =
        ToSurface(picture, channels == PngChannels::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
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
