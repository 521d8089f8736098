#pragma once

#include <functional>
#include <memory>

#include "engine/render/graphics_device.h"

namespace Engine {

/// The pixels behind one or more textures, wherever they are now: still in a file, in memory or on the device.
class TexturePage : public std::enable_shared_from_this<TexturePage> {
 public:
  /// A page of content. `decode` is not called until the page is first drawn or read.
  TexturePage(int width, int height, std::function<Pixmap()> decode);
  TexturePage(Pixmap picture, TextureUse use);

  const PixelRect& area() const { return _area; }

  Pixmap Read(const PixelRect& part) const;
  /// Throws `InvalidStateError` on a page of content, which others share.
  void Write(const Pixmap& patch, int x, int y);

  /// Brings the device's copy up to date. A page that cannot be decoded is logged once and stays clear.
  DeviceId Upload(const std::shared_ptr<IGraphicsDevice>& device);
  /// The same for a target about to be drawn into, whose only copy is the device's from then on.
  DeviceId UploadAsTarget(const std::shared_ptr<IGraphicsDevice>& device);

 private:
  Pixmap ReadAll() const;
  Pixmap ReadAllOrLog() const;

  PixelRect _area;
  TextureUse _use;
  std::function<Pixmap()> _decode;
  Pixmap _pixels;
  DeviceObject _uploaded;
  int _staleFrom = Pixmap::kMaxSide;  ///< The rows written since the last upload.
  int _staleTo = 0;
};

}  // namespace Engine
