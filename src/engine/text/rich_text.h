#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/math.h"
#include "core/option.h"

namespace Engine {

/// How a stretch of text differs from the rest of its label.
struct TextStyle {
  float SizeFor(float labelSize) const { return scale * size.GetOrElse(labelSize); }
  bool operator==(const TextStyle&) const = default;

  bool bold = false;
  bool underline = false;
  Option<Color> color;
  Option<float> size;
  float scale = 1;
  Option<std::string> link;
};

/// Characters, each with its style.
struct RichText {
  /// Reads UTF-8 with the tags `<b>`, `<u>`, `<color=#rrggbb>`, `<size=40>`, `<size=80%>` and `<link="id">`, which
  /// nest and end with `</b>` and so on, and `<br>`. Anything else between angle brackets is shown as it stands.
  static RichText Parse(std::string_view markup, const TextStyle& base = {});

  /// Reads UTF-8 and sees no tags in it.
  static RichText Plain(std::string_view text, const TextStyle& style = {});

  std::u32string characters;
  std::vector<int> styleOf;  ///< For each character, its index in `styles`.
  std::vector<TextStyle> styles;
};

}  // namespace Engine
