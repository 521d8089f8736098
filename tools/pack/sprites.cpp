/*
 * Renders the groups of an SVG drawing that have an id into PNG sprites, with JSON properties that
 * tell how to place them. A group is cut either along a frame that it names or around its ink. The
 * cut keeps its pixels together with the area they show in drawing units, and the pivot, position
 * and borders are worked out from both. A picture is instead one cut of the whole view box.
 * Sprites can also be turned into CBOR and back, for which the two functions must agree on the
 * order of the fields.
 */
#include "pack/sprites.h"

#include <glm/glm.hpp>
#include <regex>
#include <set>

#include "pack/drawing.h"
#include "pack/files.h"
#include "pack/words.h"

namespace Pack {
namespace {

constexpr double kDrawingUnitsPerWorldUnit = 100;
constexpr double kDefaultResolution = 1.5;
/// Drawing units around a group's shapes in which its blurs and shadows are looked for.
constexpr double kFilterReach = 48;
/// Clear pixels around a sprite's ink, which keep its edges smooth when it turns.
constexpr int kClearMargin = 1;
// The bitmap painted before the crop includes the filter reach on all sides, so it may be larger
// than a finished sprite.
constexpr int kMaxPaintedSide = 4 * kMaxSpriteSide;

/// A bitmap and the part of the drawing that it shows.
struct Cutout {
  Bitmap bitmap;
  Area area;
};

std::vector<double> ParseNumbers(std::string_view text) {
  std::vector<double> numbers;
  for (const std::string& word : Split(text, " ,\t\r\n")) numbers.push_back(ParseNumber(word));
  return numbers;
}

Area ParseArea(pugi::xml_node element, const char* attribute) {
  return At(attribute, [&] {
    const std::vector<double> numbers = ParseNumbers(element.attribute(attribute).value());
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) throw Error("expected `x y width height`");
    return Area{{numbers[0], numbers[1]}, {numbers[2], numbers[3]}};
  });
}

/// The attribute of the element or of its nearest ancestor that has it.
pugi::xml_attribute Inherited(pugi::xml_node element, const char* attribute) {
  while (element && !element.attribute(attribute)) element = element.parent();
  // Above the root the node is null, and pugixml returns a null attribute for it.
  return element.attribute(attribute);
}

// Pixels per drawing unit. Being inherited, one attribute on the root serves all groups that set
// none of their own.
double ResolutionOf(pugi::xml_node element) {
  const pugi::xml_attribute given = Inherited(element, "data-resolution");
  if (!given) return kDefaultResolution;
  return At(given.name(), [&] {
    const double resolution = ParseNumber(given.value());
    if (resolution <= 0) throw Error("must be above 0");
    return resolution;
  });
}

glm::ivec2 PixelSize(glm::dvec2 exact, int maxSide) {
  // Even the thinnest area gets one pixel.
  const glm::dvec2 size = glm::max(glm::round(exact), 1.0);
  if (size.x > maxSide || size.y > maxSide) {
    throw Error("{} x {} pixels is more than {}: tile it, slice it or lower data-resolution", size.x, size.y,
                kMaxSpriteSide);
  }
  return size;
}

// The area stays as given while its pixels are rounded: 33 units at a resolution of 1.25 are
// 41.25, so 41 pixels show all 33 units.
Cutout CutExactly(const Drawing& drawing, const std::string& id, const Area& area, double resolution) {
  return {drawing.Paint(id, area, PixelSize(area.size * resolution, kMaxSpriteSide)), area};
}

/// The first and the last pixel, each way, that are not clear.
std::pair<glm::ivec2, glm::ivec2> InkOf(const Bitmap& bitmap) {
  // These start beyond opposite ends, so the first inked pixel sets both, and `last` stays
  // negative if there is none.
  glm::ivec2 first = bitmap.size(), last(-1);
  for (int y = 0; y < bitmap.size().y; ++y) {
    for (int x = 0; x < bitmap.size().x; ++x) {
      if (bitmap.at(x, y).alpha == 0) continue;
      first = glm::min(first, {x, y});
      last = glm::max(last, {x, y});
    }
  }
  if (last.x < 0) throw Error("it draws nothing");
  return {first, last};
}

Cutout CutToInk(const Drawing& drawing, const std::string& id, double resolution) {
  // All sprites of a file share one pixel grid, through its origin, so that their edges meet.
  const Area shapes = drawing.Measure(id);
  // Rounding outwards to whole pixels puts the corner on the shared grid. Shapes that start at
  // 10.3 with a resolution of 1.5 give (10.3 - 48) * 1.5 = -56.55, so the bitmap starts at pixel
  // -57, which is -38 drawing units.
  const glm::dvec2 from = glm::floor((shapes.corner - kFilterReach) * resolution);
  const glm::dvec2 to = glm::ceil((shapes.corner + shapes.size + kFilterReach) * resolution);
  const Bitmap painted =
      drawing.Paint(id, {from / resolution, (to - from) / resolution}, PixelSize(to - from, kMaxPaintedSide));

  const auto [first, last] = InkOf(painted);
  const glm::ivec2 corner = glm::max(first - kClearMargin, 0);
  // `last` is itself inked, hence the 1 added to it. Ink from pixel 5 to 9 gives a corner of 4 and
  // a size of 11 - 4 = 7: five pixels and a margin at both ends. The clamps keep the cut inside
  // the painted bitmap.
  const glm::ivec2 size = PixelSize(glm::min(last + 1 + kClearMargin, painted.size()) - corner, kMaxSpriteSide);
  return {painted.Cut(corner, size), {(from + glm::dvec2(corner)) / resolution, glm::dvec2(size) / resolution}};
}

glm::dvec2 TranslationOf(pugi::xml_node group) {
  static const std::regex translate(R"(^\s*translate\(([^)]+)\))");
  // The group's own translation gives its origin in drawing units only if no ancestor moves it
  // too.
  if (Inherited(group.parent(), "transform")) throw Error("`local` cannot lie inside another transform");
  const std::string transform = group.attribute("transform").value();
  if (transform.empty()) return {};
  std::smatch match;
  // Only the leading `translate` is read: `translate(30 40) rotate(10)` gives 30 and 40.
  if (!std::regex_search(transform, match, translate)) throw Error("`local` needs a transform that begins `translate`");
  std::vector<double> offset = ParseNumbers(match.str(1));
  // SVG lets `translate` leave out y, which then is 0.
  offset.resize(2);
  return {offset[0], offset[1]};
}

glm::dvec2 PivotOf(pugi::xml_node group, const Area& area) {
  const bool stretches = group.attribute("data-slice") || group.attribute("data-tile");
  // By default a sprite turns about the drawing's origin, which sprites of one file then have in
  // common; one that is sliced or tiled has its pivot in its own middle.
  const std::string pivot = Inherited(group, "data-pivot").as_string(stretches ? "center" : "0 0");
  if (pivot == "top") return area.corner + area.size * glm::dvec2(0.5, 0);
  if (pivot == "center") return area.corner + area.size * 0.5;
  if (pivot == "bottom") return area.corner + area.size * glm::dvec2(0.5, 1);
  if (pivot == "local") return TranslationOf(group);
  const std::vector<double> point = ParseNumbers(pivot);
  if (point.size() != 2) throw Error("expected `x y`, `center`, `bottom`, `top` or `local`");
  return {point[0], point[1]};
}

/// Left, bottom, right and top, in pixels.
std::vector<int> BorderOf(pugi::xml_node group, glm::ivec2 size) {
  std::vector<double> widths = ParseNumbers(group.attribute("data-slice").value());
  if (widths.size() == 1) widths = std::vector(4, widths[0]);
  if (widths.size() != 4 || std::ranges::min(widths) < 0) throw Error("expected one width or `left bottom right top`");

  // A cut around the ink has clear pixels outside it, which the border must span as well. A cut
  // along a frame has none.
  const int margin = group.attribute("data-rect") || group.attribute("data-tile") ? 0 : kClearMargin;
  std::vector<int> border;
  border.reserve(widths.size());
  for (double width : widths) {
    // A width of 10 at a resolution of 1.5 is 15 pixels, or 16 with the margin. A width of 0 stays
    // 0, without the margin, so that side has no border.
    border.push_back(width > 0 ? margin + static_cast<int>(std::lround(width * ResolutionOf(group))) : 0);
  }
  // Borders that just meet are allowed, and leave no middle between them.
  if (border[0] + border[2] > size.x || border[1] + border[3] > size.y) throw Error("the borders overlap");
  return border;
}

Json PropertiesOf(pugi::xml_node group, const Cutout& cutout) {
  const glm::dvec2 pivot = At("data-pivot", [&] { return PivotOf(group, cutout.area); });
  const glm::dvec2 share = (pivot - cutout.area.corner) / cutout.area.size;
  const glm::dvec2 position = pivot / kDrawingUnitsPerWorldUnit;
  // Y points down in the drawing and up in the properties. In an area at 0 0 of 100 x 40, the
  // point 25 10 becomes the pivot 0.25 0.75 and the position 0.25 -0.1.
  Json properties = {{"pivot", {share.x, 1 - share.y}},
                     {"position", {position.x, 0 - position.y}},
                     {"pixelsPerUnit", ResolutionOf(group) * kDrawingUnitsPerWorldUnit}};
  if (group.attribute("data-slice")) {
    properties["border"] = At("data-slice", [&] { return BorderOf(group, cutout.bitmap.size()); });
  }
  if (group.attribute("data-tile")) properties["tiled"] = true;
  if (cutout.bitmap.IsOpaque()) properties["opaque"] = true;
  return properties;
}

void CheckAttributes(pugi::xml_node group) {
  static const std::set<std::string_view> known = {"data-pivot", "data-rect", "data-resolution", "data-slice",
                                                   "data-tile"};
  for (const pugi::xml_attribute attribute : group.attributes()) {
    const std::string_view name = attribute.name();
    // A misspelt `data-` name would otherwise be ignored without a word. Other attributes, such as
    // `id` and `transform`, pass.
    if (name.starts_with("data-") && !known.contains(name)) throw Error("unknown attribute `{}`", name);
  }
}

Sprite RenderSprite(const Drawing& drawing, pugi::xml_node group) {
  CheckAttributes(group);
  const std::string id = group.attribute("id").value();
  const double resolution = ResolutionOf(group);
  // If a group has both, `data-tile` is the frame and `data-rect` is not read for its area.
  const char* frame = group.attribute("data-tile") ? "data-tile" : "data-rect";
  const Cutout cutout = group.attribute(frame) ? CutExactly(drawing, id, ParseArea(group, frame), resolution)
                                               : CutToInk(drawing, id, resolution);
  return {id, cutout.bitmap.size(), cutout.bitmap.ToPng(), PropertiesOf(group, cutout)};
}

void RenderGroups(const Drawing& drawing, pugi::xml_node parent, std::vector<Sprite>& sprites) {
  for (const pugi::xml_node group : parent.children("g")) {
    // A group with an id is one sprite with all that it holds, so groups inside it do not become
    // sprites. One without an id is just searched for more.
    if (const pugi::xml_attribute id = group.attribute("id")) {
      sprites.push_back(At(id.value(), [&] { return RenderSprite(drawing, group); }));
    } else {
      RenderGroups(drawing, group, sprites);
    }
  }
}

}  // namespace

std::vector<Sprite> RenderSprites(const std::string& svg, const std::string& stylesheet) {
  const Drawing drawing(svg, stylesheet);
  std::vector<Sprite> sprites;
  RenderGroups(drawing, drawing.root(), sprites);
  if (sprites.empty()) throw Error("it has no sprite; put what is drawn in a <g> with an id");
  return sprites;
}

std::string RenderPicture(const std::string& svg, const std::string& stylesheet) {
  const Drawing drawing(svg, stylesheet);
  return CutExactly(drawing, "", ParseArea(drawing.root(), "viewBox"), ResolutionOf(drawing.root())).bitmap.ToPng();
}

std::string EncodeSprites(const std::vector<Sprite>& sprites) {
  Json records = Json::array();
  for (const Sprite& sprite : sprites) {
    // The fields have no names, so DecodeSprites finds them by position; change both together. The
    // PNG goes in as binary, since it is not text.
    records.push_back({sprite.name, sprite.size.x, sprite.size.y, sprite.properties,
                       Json::binary({sprite.png.begin(), sprite.png.end()})});
  }
  std::string bytes;
  Json::to_cbor(records, bytes);
  return bytes;
}

std::vector<Sprite> DecodeSprites(const std::string& bytes) {
  std::vector<Sprite> sprites;
  for (const Json& record : Json::from_cbor(bytes)) {
    const Json::binary_t& png = record.at(4).get_binary();
    // The record holds the properties before the PNG, but a `Sprite` takes them after it, hence
    // index 3 comes last.
    sprites.push_back({record[0], {record[1].get<int>(), record[2].get<int>()}, {png.begin(), png.end()}, record[3]});
  }
  return sprites;
}

}  // namespace Pack
