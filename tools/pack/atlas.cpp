/*
 * Packs the sprites of many sheets into shared pages, and returns the pages as PNG files beside
 * one JSON listing for each sheet. Every place is settled first, in one thread. The pages are then
 * painted in parallel, through the cache. Placements point into the caller's sheets, which must
 * stay unchanged until BuildAtlas returns.
 */
#include "pack/atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "pack/bitmap.h"
#include "pack/jobs.h"

namespace Pack {
namespace {

/// Pixels around each sprite that continue its edge, so that filtering never reaches a neighbour.
constexpr int kPadding = 4;
// The largest sprite and its padding just fill an empty page, provided that kMaxSpriteSide is a
// multiple of kCell. LayOut relies on this when it starts a page.
constexpr int kPageSide = kMaxSpriteSide + 2 * kPadding;
/// Pages are laid out in cells of this many pixels, which the first mipmaps keep apart.
constexpr int kCell = 4;

/// A sprite and its place on a page, padding excluded.
struct Placement {
  const std::string* sheet;
  const Sprite* sprite;
  glm::ivec2 corner;
};

/// One texture of the atlas.
struct Page {
  std::vector<Placement> placements;
  glm::ivec2 size;
};

/// Lays the page out afresh with one more sprite. Leaves it as it was if they do not all fit.
bool TryAdd(Page& page, const Placement& added) {
  Page grown{page.placements};
  grown.placements.push_back(added);

  std::vector<stbrp_rect> rects;
  for (const Placement& placement : grown.placements) {
    // Rounds up to whole cells: a sprite 30 wide needs 38 pixels, and (30 + 8 + 3) / 4 gives 10
    // cells, or 40 pixels.
    const glm::ivec2 cells = (placement.sprite->size + 2 * kPadding + kCell - 1) / kCell;
    rects.push_back({.w = cells.x, .h = cells.y});
  }
  constexpr int kCells = kPageSide / kCell;
  // With a node for each cell of the width, the packer need not round widths up to save nodes.
  std::vector<stbrp_node> nodes(kCells);
  stbrp_context context;
  stbrp_init_target(&context, kCells, kCells, nodes.data(), kCells);
  if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return false;

  for (size_t i = 0; i < rects.size(); ++i) {
    const stbrp_rect& rect = rects[i];
    // The packer hands the rects back in the order they were given, so index i still means the
    // same sprite. A rect at cell 10,0 puts its sprite at 44,4.
    grown.placements[i].corner = glm::ivec2(rect.x, rect.y) * kCell + kPadding;
    grown.size = glm::max(grown.size, glm::ivec2(rect.x + rect.w, rect.y + rect.h) * kCell);
  }
  page = std::move(grown);
  return true;
}

std::vector<Page> LayOut(const Sheets& sheets) {
  std::vector<Page> pages;
  for (const auto& [sheet, sprites] : sheets) {
    for (const Sprite& sprite : sprites) {
      const Placement placement{&sheet, &sprite};
      // Only the last page is tried, and earlier ones are never reopened, which keeps the sprites
      // in the order of their sheets.
      if (pages.empty() || !TryAdd(pages.back(), placement)) TryAdd(pages.emplace_back(), placement);
    }
  }
  return pages;
}

void Stamp(Bitmap& page, const Placement& placement) {
  const Bitmap sprite = Bitmap::FromPng(placement.sprite->png);
  const glm::ivec2 size = sprite.size();
  const bool wraps = placement.sprite->properties.contains("tiled");
  const auto source = [wraps](int at, int length) {
    // For a length of 10, the pixel at -1 comes from 9 if the sprite wraps and from 0 if not.
    // Adding kPadding * length keeps the dividend from going negative, even for a sprite one pixel
    // wide.
    return wraps ? (at + kPadding * length) % length : std::clamp(at, 0, length - 1);
  };
  for (int y = -kPadding; y < size.y + kPadding; ++y) {
    for (int x = -kPadding; x < size.x + kPadding; ++x) {
      page.at(placement.corner.x + x, placement.corner.y + y) = sprite.at(source(x, size.x), source(y, size.y));
    }
  }
}

std::string PaintPage(const Page& page, Cache& cache) {
  // The corners are not part of the key, because they follow from the sprites and their order. The
  // properties are, since "tiled" changes the padding.
  std::string inputs = "page";
  for (const Placement& placement : page.placements) {
    inputs += placement.sprite->properties.dump() + placement.sprite->png;
  }
  return cache.Get(inputs, [&] {
    Bitmap bitmap(page.size);
    for (const Placement& placement : page.placements) Stamp(bitmap, placement);
    return bitmap.ToPng();
  });
}

void ListInSheet(Json& sheet, const Json& page, const Placement& placement) {
  Json& pages = sheet["pages"];
  // A sheet numbers its own pages from 0. Its sprites on one page arrive one after another, so
  // comparing with the last record is enough.
  if (pages.empty() || pages.back() != page) pages.push_back(page);

  const Sprite& sprite = *placement.sprite;
  Json entry = {{"page", pages.size() - 1},
                {"rect", {placement.corner.x, placement.corner.y, sprite.size.x, sprite.size.y}}};
  entry.update(sprite.properties);
  sheet["sprites"][sprite.name] = std::move(entry);
}

}  // namespace

Files BuildAtlas(const std::string& name, const Sheets& sheets, Cache& cache) {
  const std::vector<Page> pages = LayOut(sheets);
  Files files;
  Jobs painting;
  std::map<std::string, Json> listings;
  for (const Page& page : pages) {
    const std::string path = fmt::format("atlases/{}_{}.png", name, painting.size());
    // The map entry is made here, before any job runs, and references into a std::map survive
    // later insertions. So each job writes to a string of its own and none touches the map.
    painting.push_back([&page, &cache, &png = files[path]] { png = PaintPage(page, cache); });

    const Json record = {{"file", path}, {"size", {page.size.x, page.size.y}}};
    for (const Placement& placement : page.placements) ListInSheet(listings[*placement.sheet], record, placement);
  }
  RunInParallel(painting);
  for (const auto& [path, listing] : listings) files[path] = listing.dump();
  return files;
}

}  // namespace Pack
