/*
 * Sets up the engine that UI tests run in and gives them canvas and rectangle helpers. Types are
 * registered and fonts mounted before a test can build content that names them.
 */
#include "support/ui_test.h"

#include <fmt/format.h>

#include "engine/text/register.h"
#include "engine/ui/register.h"
#include "support/font_files.h"

namespace Engine {
namespace {

MATCHER_P(IsNearRect, expected, "is near " + expected.ToString()) {
  *result_listener << "it is " << arg.ToString();
  return Distance(arg.min(), expected.min()) < 0.01f && Distance(arg.max(), expected.max()) < 0.01f;
}

}  // namespace

UiTest::UiTest() {
  platform.screen().SetSize({1000, 1000});
  RegisterText(types());
  RegisterUi(types());
  content().Mount(FontFiles());
}

Entity& UiTest::BuildCanvas(std::string_view children) {
  // The doubled braces are literal ones for the formatter. The caller's text lands inside the
  // braces of "children", so it must bring members without braces of its own.
  Entity& root =
      Build(fmt::format(R"({{"components": {{"Canvas": {{"referenceSize": 1000}}}}, "children": {{{}}}}})", children));
  Step();
  return root;
}

testing::Matcher<Rect> IsRect(float x, float y, float width, float height) {
  return IsNearRect(Rect{x, y, width, height});
}

}  // namespace Engine
