#pragma once

#include <memory>

#include "engine/content/asset.h"
#include "engine/render/pixmap.h"

namespace Engine {

class TexturePage;

/// A picture that can be drawn. It may be a part of an atlas page; nobody who uses it can tell.
///
/// In content it is named like a sprite, "folder/file#group", or it is a PNG or JPEG file.
class Texture : public Asset {
 public:
  /// A texture made at run time: a photo, a download, a page of glyphs.
  static AssetRef<Texture> Create(Pixmap picture);
  static std::shared_ptr<Texture> Load(Content& content, std::string_view path);
  static bool IsImageFile(std::string_view path) { return path.ends_with(".png") || path.ends_with(".jpg"); }

  /// One pixel each, shared by the running app.
  static const AssetRef<Texture>& White();
  static const AssetRef<Texture>& Black();

  Texture(std::shared_ptr<TexturePage> page, const PixelRect& region);

  int width() const { return _region.width; }
  int height() const { return _region.height; }

  /// Throws `ImageError` if its file is damaged.
  virtual Pixmap ReadPixels() const;
  /// Overwrites a part of a texture made by `Create`. Only what changed is sent to the device, once a frame.
  void WritePixels(const Pixmap& patch, int x, int y);

  TexturePage& page() const { return *_page; }
  /// Where it lies on its page, from 0 to 1.
  const Rect& pageUv() const { return _pageUv; }

 private:
  std::shared_ptr<TexturePage> _page;
  PixelRect _region;
  Rect _pageUv;
};

}  // namespace Engine
