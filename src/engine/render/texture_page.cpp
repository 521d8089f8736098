/*
 * Keeps one picture wherever it is now and brings it to the device on demand. A page of content
 * stays a decoder, run afresh for each read or upload; other pages are pixels in memory or, once
 * they are drawn into, on the device alone. Memory holds straight alpha and the device
 * premultiplied, so pixels are converted on each passage. Writes change the memory copy and widen
 * a span of stale rows, which the next upload sends.
 */
#include "engine/render/texture_page.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/smaller_copies.h"

namespace Engine {
namespace {

/// A page goes to the device this many rows at a time: 128 KB of a page 2048 pixels wide.
constexpr int kUploadBandRows = 16;

}  // namespace

TexturePage::TexturePage(int width, int height, Decoder decode)
    : _area{0, 0, width, height}, _use(TextureUse::Art), _decode(std::move(decode)) {}

TexturePage::TexturePage(Pixmap picture, TextureUse use)
    : _area(picture.area()), _use(use), _pixels(std::move(picture)) {}

Pixmap TexturePage::Read(const PixelRect& part) const {
  return _pixels.empty() ? ReadAll().Cropped(part) : _pixels.Cropped(part);
}

void TexturePage::Write(const Pixmap& patch, int x, int y) {
  if (_decode) throw InvalidStateError("A texture from content cannot be written to.");
  // A target may have its only copy on the device, so that is fetched before the patch goes over
  // it.
  if (_pixels.empty()) _pixels = ReadAll();
  _pixels.Paste(patch, x, y);
  // One span covers all the writes: rows 10 to 13 and 40 to 49 give 10 and 50, so the 26 rows
  // between are sent too.
  _staleFrom = std::min(_staleFrom, y);
  _staleTo = std::max(_staleTo, y + patch.height());
  if (_use == TextureUse::Art) {
    _use = TextureUse::Dynamic;
    // The device's texture was made for another use, so it is dropped and the next `Upload` makes
    // a new one from all the pixels.
    _uploaded.Reset();
  }
}

DeviceId TexturePage::Upload(const std::shared_ptr<IGraphicsDevice>& device) {
  if (!_uploaded.id() && _pixels.empty() && _decode) {
    _uploaded.Set(device, UploadInBands(*device), &IGraphicsDevice::DeleteTexture);
  } else if (!_uploaded.id()) {
    Pixmap picture = ReadAllOrLog();
    picture.Premultiply();
    _uploaded.Set(device, device->CreateTexture(std::move(picture), _use), &IGraphicsDevice::DeleteTexture);
  } else if (_staleFrom < _staleTo) {
    Pixmap rows = _pixels.Cropped({0, _staleFrom, _area.width, _staleTo - _staleFrom});
    rows.Premultiply();
    device->UpdateTexture(_uploaded.id(), rows, 0, _staleFrom, 0);
  }
  // An empty span, also after a whole upload, which already contained every write.
  _staleFrom = Pixmap::kMaxSide;
  _staleTo = 0;
  return _uploaded.id();
}

DeviceId TexturePage::UploadAsTarget(const std::shared_ptr<IGraphicsDevice>& device) {
  const DeviceId id = Upload(device);
  // Drawing will make the copy in memory out of date; without it, `ReadAll` asks the device.
  _pixels = {};
  return id;
}

void TexturePage::KeepOffDevice() {
  // This must come before the reset, as the pixels may be on the device alone. Content can be
  // decoded again and needs no copy.
  if (_pixels.empty() && !_decode) _pixels = ReadAll();
  _uploaded.Reset();
}

Pixmap TexturePage::ReadAll() const {
  if (!_pixels.empty()) return _pixels;
  if (_decode) {
    Pixmap picture(_area.width, _area.height);
    Decode([&](const Pixmap& band, int y) { picture.Paste(band, 0, y); });
    return picture;
  }
  const auto device = _uploaded.device();
  if (!device) return {_area.width, _area.height};
  Pixmap picture = device->ReadTarget(_uploaded.id(), _area);
  picture.Unpremultiply();
  return picture;
}

/// Content goes to the device a band at a time, with the rows of its smaller copies that the band completes, so that
/// the page is never held whole beside the device's copy.
DeviceId TexturePage::UploadInBands(IGraphicsDevice& device) const {
  if (_isDamaged) return device.CreateTexture(Pixmap(1, 1), _use);
  const DeviceId texture = device.CreateTexture(_area.width, _area.height, _use);
  const int levels = _use == TextureUse::Art ? SmallerCopyCount(_area.width, _area.height) : 0;
  SmallerCopies copies(_area.width, _area.height, levels);
  try {
    Decode([&](Pixmap band, int y) {
      band.Premultiply();
      for (const SmallerCopies::Rows& rows : copies.Add(band, y)) {
        device.UpdateTexture(texture, rows.pixels, 0, rows.y, rows.level);
      }
      device.UpdateTexture(texture, band, 0, y, 0);
    });
  } catch (const std::runtime_error& error) {
    // The bands sent before the error would show as half a picture, so a single pixel takes its
    // place.
    device.DeleteTexture(texture);
    _isDamaged = true;
    Log::Error(fmt::format("Cannot load a texture: {}", error.what()));
    return device.CreateTexture(Pixmap(1, 1), _use);
  }
  return texture;
}

void TexturePage::Decode(const BandSink& take) const {
  int below = _area.height;  ///< The lowest row handed over so far; bands come from the top down.
  _decode(kUploadBandRows, [&](Pixmap band, int y) {
    // Each band must end where the last one began: 40 rows may come as y = 24, 8 and 0 with 16, 16
    // and 8 rows.
    if (band.width() != _area.width || y + band.height() != below) {
      throw ImageError("An atlas page is not of the size that its sheets give.");
    }
    below = y;
    take(std::move(band), y);
  });
  // Catches a decoder that stops early and leaves the bottom rows unfilled.
  if (below != 0) throw ImageError("An atlas page is not of the size that its sheets give.");
}

Pixmap TexturePage::ReadAllOrLog() const {
  if (_isDamaged) return {1, 1};
  try {
    return ReadAll();
  } catch (const std::runtime_error& error) {
    _isDamaged = true;
    Log::Error(fmt::format("Cannot load a texture: {}", error.what()));
    return {1, 1};
  }
}

}  // namespace Engine
