/*
 * Loads the fonts at first use, one list for each weight, and keeps them for later calls.
 */
#include "engine/text/text_system.h"

#include <fmt/format.h>

#include <array>

#include "engine/content/content.h"

namespace Engine {
namespace {

// Each typeface needs a file for either weight, such as `fonts/Andika-Bold.ttf`.
constexpr std::array kTypefaces{"Andika", "NotoSansArabic"};

std::vector<std::shared_ptr<const Font>> LoadWeight(std::string_view weight) {
  std::vector<std::shared_ptr<const Font>> fonts;
  for (const char* typeface : kTypefaces) {
    const std::string path = fmt::format("fonts/{}-{}.ttf", typeface, weight);
    Option<std::string> bytes = Use<Content>().Read(path);
    if (!bytes) throw ContentError(fmt::format("The font `{}` is missing.", path));
    fonts.push_back(std::make_shared<Font>(*std::move(bytes)));
  }
  return fonts;
}

}  // namespace

const FontFamily& TextSystem::fonts() {
  // Both weights load before the assignment, so a throw leaves `_fonts` empty and the next call
  // tries again.
  if (!_fonts) _fonts = FontFamily{LoadWeight("Regular"), LoadWeight("Bold")};
  return *_fonts;
}

}  // namespace Engine
