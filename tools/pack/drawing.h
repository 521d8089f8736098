#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "pack/bitmap.h"

// The library's own name for it.
using RsvgHandle = struct _RsvgHandle;  // NOLINT(bugprone-reserved-identifier)

namespace Pack {

/// A rectangle in drawing units, with y down.
struct Area {
  glm::dvec2 corner;
  glm::dvec2 size;
};

/// A checked SVG file, of which any group can be measured and painted alone.
class Drawing {
 public:
  Drawing(const std::string& svg, const std::string& stylesheet);

  pugi::xml_node root() const { return _document.document_element(); }

  /// What the group's shapes and strokes cover, before any clipping or blurring.
  Area Measure(const std::string& id) const;

  /// Paints the group, or everything for an empty id, so that the area fills a bitmap of the given size.
  Bitmap Paint(const std::string& id, const Area& area, glm::ivec2 size) const;

 private:
  pugi::xml_document _document;
  std::string _stylesheet;
  std::shared_ptr<RsvgHandle> _unscaled;
};

}  // namespace Pack
