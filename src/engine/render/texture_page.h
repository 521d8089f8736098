#pragma once

#include <functional>
#include <memory>

#include "engine/render/graphics_device.h"
#include "engine/render/image_codec.h"

namespace Engine {

/// The pixels behind one or more textures, wherever they are now: still in a file, in memory or on the device.
class TexturePage : public std::enable_shared_from_this<TexturePage> {
 public:
  /// Decodes a page of content in bands of the given number of rows.
  using Decoder = std::function<void(int rows, const BandSink& take)>;

  /// A page of content. `decode` is not called until the page is first drawn or read.
  TexturePage(int width, int height, Decoder decode);
  TexturePage(Pixmap picture, TextureUse use);

  const PixelRect& area() const { return _area; }

  Pixmap Read(const PixelRect& part) const;
  /// Throws `InvalidStateError` on a page of content, which others share.
  void Write(const Pixmap& patch, int x, int y);

  /// Brings the device's copy up to date. A page that cannot be decoded is logged once and stays clear.
  DeviceId Upload(const std::shared_ptr<IGraphicsDevice>& device);
  /// The same for a target about to be drawn into, whose only copy is the device's from then on.
  DeviceId UploadAsTarget(const std::shared_ptr<IGraphicsDevice>& device);
  /// Takes the device's copy back into memory and lets the device's go, before the device closes.
  void KeepOffDevice();

 private:
  Pixmap ReadAll() const;
  Pixmap ReadAllOrLog() const;
  DeviceId UploadInBands(IGraphicsDevice& device) const;
  void Decode(const BandSink& take) const;

  PixelRect _area;
  TextureUse _use;
  Decoder _decode;
  Pixmap _pixels;
  DeviceObject _uploaded;
  int _staleFrom = Pixmap::kMaxSide;  ///< The rows written since the last upload.
  int _staleTo = 0;
  /// Its file could not be decoded, which was logged. It stays so on every device that it goes to after.
  mutable bool _isDamaged = false;
};

}  // namespace Engine
