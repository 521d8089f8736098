#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/pixmap.h"

namespace Engine {

/// A picture could not be decoded or encoded.
class ImageError : public Exception {
 public:
  using Exception::Exception;
};

/// Whether a PNG file has an alpha channel.
enum class PngChannels { Rgb, Rgba };

/// Takes one band of a picture: its rows from `y` up, counted from the bottom as in a `Pixmap`.
using BandSink = std::function<void(Pixmap band, int y)>;

/// Turns pictures into the bytes of PNG and JPEG files and back. Every method throws `ImageError`.
class IImageCodec {
 public:
  virtual ~IImageCodec() = default;

  /// Is only given files whose header has been checked.
  virtual Pixmap Decode(std::string_view bytes) = 0;
  /// Hands the picture over in bands of `rows` rows, top band first, so that no whole copy of it need be held. A codec
  /// that cannot read a file part by part decodes it whole and cuts it.
  virtual void DecodeInBands(std::string_view bytes, int rows, const BandSink& take);
  virtual std::string EncodePng(const Pixmap& picture, PngChannels channels) = 0;
  virtual std::string EncodeJpeg(const Pixmap& picture, int quality) = 0;
};

inline constexpr int kJpegQuality = 80;

/// The size that a PNG or JPEG file claims, read without decoding it. Throws `ImageError` for any other file and for a
/// side outside 1..Pixmap::kMaxSide.
PixelRect MeasureImage(std::string_view bytes);

/// These use the running app's codec and throw `ImageError`. They are safe on bytes from anywhere.
Pixmap DecodeImage(std::string_view bytes);
void DecodeImageInBands(std::string_view bytes, int rows, const BandSink& take);
std::string EncodePng(const Pixmap& picture, PngChannels channels = PngChannels::Rgba);
std::string EncodeJpeg(const Pixmap& picture, int quality = kJpegQuality);

}  // namespace Engine
