/*
 * Reads a ".sheet" document into sprites whose textures are parts of shared atlas pages. Load
 * reads the list of pages first, since the `page` of each sprite entry is an index into it.
 * Opening a page looks it up by file in AtlasPages, so that two sheets on one file share one
 * TexturePage. The page gets its pixels through a callback that reads and decodes the file.
 */
#include "engine/render/sprite_sheet.h"

#include <fmt/format.h>

#include <map>

#include "core/app_local.h"
#include "engine/content/fields.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture_page.h"

namespace Engine {
namespace {

/// The atlas pages by file, each shared by all the sheets that have sprites on it. A page goes, and leaves the device,
/// with the last of its sprites, so that the menu's pages are not held in the house.
struct AtlasPages : std::map<std::string, std::weak_ptr<TexturePage>> {};

void DecodePage(const std::string& file, int rows, const BandSink& take) {
  const Option<std::string> bytes = Use<Content>().Read(file);
  try {
    // Thrown inside the `try`, so that this error gets the file's name as well.
    if (bytes.isNone()) throw ImageError("The file is missing.");
    DecodeImageInBands(*bytes, rows, take);
  } catch (const ImageError& error) {
    throw ImageError(fmt::format("{}: {}", file, error.what()));
  }
}

/// An entry of a sheet's "pages".
struct PackedPage {
  void Describe(Fields& fields) {
    fields.Add("file", file).Required();
    fields.Add("size", size).Required();
  }

  std::shared_ptr<TexturePage> Open() const {
    // A new file gets an empty pointer here, and a page that has gone left an expired one; `lock`
    // gives null for both, and the page is made anew.
    std::weak_ptr<TexturePage>& known = AppLocal<AtlasPages>()[file];
    std::shared_ptr<TexturePage> page = known.lock();
    if (!page) {
      // The callback copies `file`, since the page can outlive this entry.
      page = std::make_shared<TexturePage>(
          size[0], size[1], [file = file](int rows, const BandSink& take) { DecodePage(file, rows, take); });
      known = page;
    }
    return page;
  }

  std::string file;
  std::array<int, 2> size{};
};

/// An entry of a sheet's "sprites".
struct PackedSprite {
  void Describe(Fields& fields) {
    fields.Add("page", page);
    fields.Add("rect", rect).Required();
    fields.Add("pivot", layout.pivot);
    fields.Add("pixelsPerUnit", layout.pixelsPerUnit);
    fields.Add("border", border);
    fields.Add("tiled", tiled);
    fields.Add("opaque", layout.opaque);
    fields.Add("position", layout.drawnAt);
  }

  AssetRef<Sprite> Cut(const std::vector<PackedPage>& pages) {
    const auto [x, top, width, height] = rect;
    const std::shared_ptr<TexturePage> source = At(pages, page).Open();
    layout.rect = {0, 0, width, height};
    layout.border = {border[0], border[1], border[2], border[3]};
    // `tiled` is tested last and so wins over a border; a border alone means Sliced.
    if (layout.border != SpriteBorder{}) layout.drawMode = SpriteDrawMode::Sliced;
    if (tiled) layout.drawMode = SpriteDrawMode::Tiled;
    // Sheets count rows from the top, textures from the bottom: on a page 1024 high, a top of 100
    // and a height of 50 give a `y` of 874. The texture is just this part, which is why
    // `layout.rect` starts at 0, 0.
    return Sprite::Create(MakeAsset<Texture>(source, PixelRect{x, source->area().height - top - height, width, height}),
                          layout);
  }

  int page = 0;
  std::array<std::uint16_t, 4> rect{};  ///< From the page's top-left corner.
  std::array<float, 4> border{};
  bool tiled = false;
  SpriteLayout layout;
};

AssetRef<Sprite> ReadSprite(const FieldValue& entry, const std::vector<PackedPage>& pages) {
  auto packed = entry.As<PackedSprite>();
  try {
    return packed.Cut(pages);
  } catch (const Exception& error) {
    // Reported through the entry, so that the failure is tied to its place in the sheet.
    entry.Fail(error.what());
  }
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Load(Content& content, std::string_view path) {
  const std::string file = fmt::format("{}.sheet", path);
  const Option<std::string> text = content.Read(file);
  if (text.isNone()) return nullptr;
  auto sheet = std::make_shared<SpriteSheet>();
  StoredValue::Parse(*text, file).With([&](const FieldValue& document) {
    const auto pages = document["pages"].As<std::vector<PackedPage>>();
    const FieldValue entries = document["sprites"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
      sheet->_sprites.push_back(ReadSprite(entries[i], pages));
      // Sprite "logo" of "ui/menu" becomes "ui/menu#logo", the form that Sprite::Load splits.
      sheet->_sprites.back()->SetPath(fmt::format("{}#{}", path, entries[i].key()));
    }
  });
  return sheet;
}

AssetRef<Sprite> SpriteSheet::Find(std::string_view name) const {
  // The first match in sheet order wins; no match gives null.
  const auto found = std::ranges::find_if(_sprites, [&](const auto& sprite) { return sprite->name() == name; });
  return found == _sprites.end() ? nullptr : *found;
}

}  // namespace Engine
