/*
 * Wraps messages to a narrow and a wide column count and checks the width, that no text is lost,
 * and where lines prefer to break.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "platform/desktop/window.h"

namespace Engine {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Wrapping may turn a space into a break or put a break inside a word, so both are dropped before
// texts are compared.
std::string WithoutBreaks(std::string text) {
  std::erase_if(text, [](char each) { return each == ' ' || each == '\n'; });
  return text;
}

TEST(MessageWindow, NoLineIsWiderThanAskedAndNothingIsLost) {
  const std::string folder =
      "/home/ann/Family documents/Children's games and drawings/Saved houses from the winter "
      "holidays/Second computer copy";
  // Without a space or slash and longer than both widths, so it has to be cut inside the word.
  const std::string glued(150, 'x');
  const std::string texts[] = {
      "The game is already open in another window, with the data folder `" + folder + "`. Play in that window.",
      "Cannot write to the data folder `/" + glued + "`: it is a file, not a folder",
      "short",
  };
  for (const std::string& text : texts) {
    for (const std::size_t columns : {20, 64}) {
      const std::string wrapped = WrapForMessageWindow(text, columns);
      for (const std::string& line : Lines(wrapped)) {
        EXPECT_LE(line.size(), columns) << line;
        EXPECT_FALSE(line.empty() || line.starts_with(' ') || line.ends_with(' ')) << wrapped;
      }
      EXPECT_EQ(WithoutBreaks(wrapped), WithoutBreaks(text));
    }
  }
  EXPECT_THAT(Lines(WrapForMessageWindow(texts[0], 64)), testing::Contains("Play in that window."))
      << "a sentence begins a line";
  // The first piece has 7 characters. Adding `bbbb/` would make 12, and `bbbb/` with the last
  // piece makes 10, both over 8.
  EXPECT_THAT(Lines(WrapForMessageWindow("`/aaaa/bbbb/cccc`", 8)), testing::ElementsAre("`/aaaa/", "bbbb/", "cccc`"))
      << "a path breaks after its slashes";
}

}  // namespace
}  // namespace Engine
