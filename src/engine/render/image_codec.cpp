#include "engine/render/image_codec.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/render_system.h"

namespace Engine {
namespace {

using namespace std::string_view_literals;

constexpr auto kPngStart = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
constexpr auto kJpegStart = "\xff\xd8"sv;
constexpr std::int64_t kJpegMarker = 0xff;

std::int64_t ReadBigEndian(std::string_view bytes, std::size_t offset, std::size_t length) {
  if (offset + length > bytes.size()) throw ImageError("The picture file is cut short.");
  std::int64_t number = 0;
  for (const char byte : bytes.substr(offset, length)) number = number << 8 | static_cast<std::uint8_t>(byte);
  return number;
}

PixelRect CheckedSize(std::int64_t width, std::int64_t height) {
  if (!Pixmap::IsValidSize(width, height)) {
    throw ImageError(
        fmt::format("The picture is {} x {} pixels; a side may be 1 to {}.", width, height, Pixmap::kMaxSide));
  }
  return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

/// C0 to CF, less the three that announce tables.
bool IsJpegFrameHeader(std::int64_t kind) {
  return (kind & 0xf0) == 0xc0 && kind != 0xc4 && kind != 0xc8 && kind != 0xcc;
}

/// A decoder would read no length after these, and so could find another frame header than we do.
bool IsBareJpegMarker(std::int64_t kind) { return kind <= 0x01 || (kind >= 0xd0 && kind <= 0xd9); }

PixelRect MeasureJpeg(std::string_view bytes) {
  for (std::size_t at = kJpegStart.size(); ReadBigEndian(bytes, at, 1) == kJpegMarker;) {
    const std::int64_t kind = ReadBigEndian(bytes, at + 1, 1);
    if (IsJpegFrameHeader(kind)) return CheckedSize(ReadBigEndian(bytes, at + 7, 2), ReadBigEndian(bytes, at + 5, 2));
    if (IsBareJpegMarker(kind)) break;
    at += kind == kJpegMarker ? 1 : 2 + ReadBigEndian(bytes, at + 2, 2);
  }
  throw ImageError("The JPEG file is damaged.");
}

IImageCodec& Codec() { return Use<RenderSystem>().imageCodec(); }

}  // namespace

PixelRect MeasureImage(std::string_view bytes) {
  if (bytes.starts_with(kJpegStart)) return MeasureJpeg(bytes);
  if (!bytes.starts_with(kPngStart)) throw ImageError("The file is neither PNG nor JPEG.");
  return CheckedSize(ReadBigEndian(bytes, kPngStart.size(), 4), ReadBigEndian(bytes, kPngStart.size() + 4, 4));
}

void IImageCodec::DecodeInBands(std::string_view bytes, int rows, const BandSink& take) {
  const Pixmap whole = Decode(bytes);
  for (int top = 0; top < whole.height(); top += rows) {
    const int height = std::min(rows, whole.height() - top);
    const int y = whole.height() - top - height;
    take(whole.Cropped({0, y, whole.width(), height}), y);
  }
}

Pixmap DecodeImage(std::string_view bytes) {
  MeasureImage(bytes);
  return Codec().Decode(bytes);
}

void DecodeImageInBands(std::string_view bytes, int rows, const BandSink& take) {
  MeasureImage(bytes);
  Codec().DecodeInBands(bytes, rows, take);
}

std::string EncodePng(const Pixmap& picture, PngChannels channels) { return Codec().EncodePng(picture, channels); }

std::string EncodeJpeg(const Pixmap& picture, int quality) { return Codec().EncodeJpeg(picture, quality); }

}  // namespace Engine
