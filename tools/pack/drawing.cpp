/*
 * Loads an SVG file, refuses mistakes that would otherwise go unseen, and measures or paints
 * single groups of it with librsvg. The constructor parses and checks the file, then keeps one
 * rendering handle for measuring. Each Paint builds another handle from the same document, framed
 * to the area it was asked for, and converts cairo's pixels to those of Bitmap.
 */
#include "pack/drawing.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "pack/files.h"
#include "pack/words.h"

namespace Pack {
namespace {

/// Any size serves, since what lies outside it is measured too.
constexpr RsvgRectangle kUnscaledViewport{0, 0, 1000, 1000};

std::set<std::string> ClassesOf(const std::string& css) {
  // A class name starts with a letter or an underscore, so the dot in a number such as 0.5 does
  // not count.
  static const std::regex selector(R"(\.([A-Za-z_][\w-]*))");
  return {std::sregex_token_iterator(css.begin(), css.end(), selector, 1), std::sregex_token_iterator()};
}

/// Finds the slips that a renderer passes over in silence.
void CheckElements(const pugi::xml_document& document, std::string css) {
  // The classes may come from the shared stylesheet or from the file's own style elements, so both
  // are searched together.
  for (const pugi::xpath_node& style : document.select_nodes("//style")) css += style.node().text().get();
  const std::set<std::string> classes = ClassesOf(css);

  std::set<std::string> ids;
  for (const pugi::xpath_node& match : document.select_nodes("//*")) {
    const pugi::xml_node element = match.node();
    const std::string name = element.name();
    if (name == "text" || name == "image") throw Error("<{}> would differ from machine to machine; draw it", name);
    // Measure and Paint find a group by its id, which therefore has to be unique.
    if (const pugi::xml_attribute id = element.attribute("id"); id && !ids.insert(id.value()).second) {
      throw Error("the id `{}` is used twice", id.value());
    }
    for (const std::string& used : Split(element.attribute("class").value())) {
      if (!classes.contains(used)) throw Error("no stylesheet has the class `{}`", used);
    }
  }
}

/// The file with another viewBox. Moving the canvas instead would lose whatever is blurred, clipped or translucent
/// outside the file's own.
std::shared_ptr<RsvgHandle> Frame(const pugi::xml_document& document, const std::string& stylesheet, const Area& area) {
  pugi::xml_document copy;
  copy.reset(document);
  pugi::xml_node root = copy.document_element();
  // The old size and framing must go, or they would compete with the area set below.
  for (const char* name : {"viewBox", "preserveAspectRatio", "width", "height"}) root.remove_attribute(name);
  root.append_attribute("viewBox") =
      fmt::format("{} {} {} {}", area.corner.x, area.corner.y, area.size.x, area.size.y).c_str();
  // Stretches the area to fill the bitmap exactly, even where their proportions differ.
  root.append_attribute("preserveAspectRatio") = "none";
  std::ostringstream stream;
  copy.save(stream, "", pugi::format_raw);

  const auto bytes = [](std::string_view text) { return reinterpret_cast<const guint8*>(text.data()); };
  g_autoptr(GError) error = nullptr;
  RsvgHandle* loaded = rsvg_handle_new_from_data(bytes(stream.view()), stream.view().size(), &error);
  if (!loaded) throw Error("{}", error->message);
  // Owns the handle from here on, so it is also released if the stylesheet fails.
  std::shared_ptr<RsvgHandle> handle(loaded, g_object_unref);
  if (!rsvg_handle_set_stylesheet(loaded, bytes(stylesheet), stylesheet.size(), &error)) {
    throw Error("the stylesheet: {}", error->message);
  }
  return handle;
}

// Cairo stores colours already multiplied by alpha, in one native 32-bit number. Half of alpha is
// added to round to the nearest: a red of 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
// Without colour to recover, alpha 0 returns early and avoids dividing by zero.
Pixel Unpremultiply(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  if (alpha == 0) return {};
  const auto channel = [&](int shift) {
    return static_cast<uint8_t>(((argb >> shift & 0xff) * 0xff + alpha / 2) / alpha);
  };
  return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

}  // namespace

Drawing::Drawing(const std::string& svg, const std::string& stylesheet) : _stylesheet(stylesheet) {
  if (const pugi::xml_parse_result result = _document.load_buffer(svg.data(), svg.size()); !result) {
    const std::string read = svg.substr(0, result.offset);
    throw Error("line {}: {}", 1 + std::ranges::count(read, '\n'), result.description());
  }
  CheckElements(_document, stylesheet);
  // The area is as large as the viewport, so one drawing unit is one pixel and Measure can return
  // its numbers unconverted.
  _unscaled = Frame(_document, stylesheet, {{}, {kUnscaledViewport.width, kUnscaledViewport.height}});
}

Area Drawing::Measure(const std::string& id) const {
  RsvgRectangle ink{};
  g_autoptr(GError) error = nullptr;
  if (!rsvg_handle_get_geometry_for_layer(_unscaled.get(), ("#" + id).c_str(), &kUnscaledViewport, &ink, nullptr,
                                          &error)) {
    throw Error("{}", error->message);
  }
  return {{ink.x, ink.y}, {ink.width, ink.height}};
}

Bitmap Drawing::Paint(const std::string& id, const Area& area, glm::ivec2 size) const {
  // Cairo draws straight into this memory, which starts out transparent. It is declared before the
  // surface so that it outlives it.
  std::vector<uint32_t> argb(static_cast<size_t>(size.x) * size.y);
  const std::shared_ptr<cairo_surface_t> surface(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, size.x,
                                          size.y, size.x * static_cast<int>(sizeof(uint32_t))),
      cairo_surface_destroy);
  const std::shared_ptr<cairo_t> context(cairo_create(surface.get()), cairo_destroy);

  g_autoptr(GError) error = nullptr;
  const std::string layer = "#" + id;
  const RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
  if (!rsvg_handle_render_layer(Frame(_document, _stylesheet, area).get(), context.get(),
                                id.empty() ? nullptr : layer.c_str(), &viewport, &error)) {
    throw Error("{}", error->message);
  }
  // Cairo may hold back drawing until it is flushed, so this has to come before the pixels are
  // read.
  cairo_surface_flush(surface.get());

  Bitmap bitmap(size);
  std::ranges::transform(argb, &bitmap.at(0, 0), Unpremultiply);
  return bitmap;
}

}  // namespace Pack
