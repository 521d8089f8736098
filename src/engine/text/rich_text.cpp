/*
 * Reads markup or plain UTF-8 into characters that each point at a style. The parser walks the
 * markup once: tags change the current style, and the stretches between them are appended under
 * it. Open tags are kept in a list, and closing one rebuilds the style from the base with those
 * that remain. A bracket that starts no understood tag is appended like other text.
 */
#include "engine/text/rich_text.h"

#include <hb.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/parse_color.h"

namespace Engine {
namespace {

/// Bytes that are not UTF-8 become replacement characters.
std::u32string DecodeUtf8(std::string_view text) {
  // HarfBuzz decodes while it fills the buffer, and until the buffer is shaped its glyph infos
  // hold code points.
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.data(), text.size(), 0, -1);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  std::u32string characters;
  for (const hb_glyph_info_t& info : std::span(infos, count)) characters += static_cast<char32_t>(info.codepoint);
  hb_buffer_destroy(buffer);
  return characters;
}

void Append(RichText& rich, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  // Neighbouring stretches of equal style share one entry, so the last entry is the style of the
  // new characters either way.
  if (rich.styles.empty() || rich.styles.back() != style) rich.styles.push_back(style);
  rich.characters += DecodeUtf8(text);
  // Resizing fills in only the new characters and leaves the earlier indices alone.
  rich.styleOf.resize(rich.characters.size(), std::ssize(rich.styles) - 1);
}

/// `<name=value>`, in pieces.
struct Tag {
  std::string_view name;
  std::string_view value;
};

Tag SplitTag(std::string_view inside) {
  const size_t equals = inside.find('=');
  if (equals == std::string_view::npos) return {inside};
  std::string_view value = inside.substr(equals + 1);
  const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return {inside.substr(0, equals), quoted ? value.substr(1, value.size() - 2) : value};
}

bool ApplySize(std::string_view value, TextStyle& style) {
  float number = 0;
  // If no number can be read, it stays 0 and is refused below. The rest is the unit, so "80%"
  // gives 80 and "%".
  const std::string_view unit(std::from_chars(value.begin(), value.end(), number).ptr, value.end());
  if (number <= 0 || !std::isfinite(number)) return false;
  if (unit == "%") {
    // Percentages multiply, so 50% inside 80% gives 0.4, while a plain size starts again from 1.
    style.scale *= number / 100;
  } else if (unit.empty()) {
    style.size = number;
    style.scale = 1;
  }
  return unit == "%" || unit.empty();
}

/// False, with the style unchanged, for a tag that means nothing.
bool Apply(const Tag& tag, TextStyle& style) {
  if (tag.name == "size") return ApplySize(tag.value, style);
  if (tag.name == "b") {
    style.bold = true;
  } else if (tag.name == "u") {
    style.underline = true;
  } else if (tag.name == "link") {
    style.link = std::string(tag.value);
  } else if (const Option<Color> color = ParseColor(tag.value); color && tag.name == "color") {
    style.color = color;
  } else {
    return false;
  }
  return true;
}

/// Follows the open tags through a text.
class Parser {
 public:
  explicit Parser(const TextStyle& base) : _base(base), _style(base) {}

  RichText Parse(std::string_view markup) && {
    while (!markup.empty()) {
      const size_t close = markup.find('>');
      // The last '<' before the '>' must be the one in front. In "<a <b>" it is not, so "<a "
      // becomes plain text and the tag is found on the next round.
      const size_t open = markup.rfind('<', close);
      if (markup.front() == '<' && open == 0 && close != std::string_view::npos && Obey(markup.substr(1, close - 1))) {
        markup.remove_prefix(close + 1);
        continue;
      }
      // Searching from 1 takes at least one character, so a refused '<' in front cannot stall the
      // loop.
      const std::string_view plain = markup.substr(0, markup.find('<', 1));
      Append(_rich, plain, _style);
      markup.remove_prefix(plain.size());
    }
    return std::move(_rich);
  }

 private:
  bool Obey(std::string_view inside) {
    if (inside == "br") {
      Append(_rich, "\n", _style);
      return true;
    }
    if (inside.starts_with('/')) return Close(inside.substr(1));
    const Tag tag = SplitTag(inside);
    if (!Apply(tag, _style)) return false;
    // Only a tag that was understood is remembered, so the closing tag of an unknown one is shown
    // as text too. The pieces are views into the markup, which must stay alive while parsing.
    _open.push_back(tag);
    return true;
  }

  /// Tags may overlap, so the one that ends need not be the latest.
  bool Close(std::string_view name) {
    const auto latest = std::ranges::find(_open.rbegin(), _open.rend(), name, &Tag::name);
    if (latest == _open.rend()) return false;
    // The base of a reverse iterator lies one past its element, hence the step back.
    _open.erase(std::prev(latest.base()));
    // A tag may have overwritten an earlier value, so the style is replayed rather than undone:
    // after "<b><u></b>" only the underline is left.
    _style = _base;
    for (const Tag& tag : _open) Apply(tag, _style);
    return true;
  }

  TextStyle _base;
  TextStyle _style;
  std::vector<Tag> _open;
  RichText _rich;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, const TextStyle& base) { return Parser(base).Parse(markup); }

RichText RichText::Plain(std::string_view text, const TextStyle& style) {
  RichText rich;
  Append(rich, text, style);
  return rich;
}

}  // namespace Engine
