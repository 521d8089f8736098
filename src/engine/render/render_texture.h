#pragma once

#include "engine/render/texture.h"

namespace Engine {

/// A texture that a camera can draw into. It starts clear, and needs no graphics device until a camera does.
class RenderTexture : public Texture {
 public:
  static AssetRef<RenderTexture> Create(int width, int height);

  RenderTexture(int width, int height);

  /// Replaces its picture with `source`, stretched to fill it.
  void CopyFrom(const Pixmap& source) { WritePixels(source.Scaled(width(), height()), 0, 0); }
  /// Under a camera that clears, this is what the camera sees now.
  Pixmap ReadPixels() const override;
};

}  // namespace Engine
