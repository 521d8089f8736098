#pragma once

#include <string>
#include <string_view>

#include "engine/ui/canvas.h"
#include "support/drawing_test.h"

namespace Engine {

/// A running engine with the UI's types and the game's fonts, and a screen of 1000 x 1000 pixels.
/// Its test program links `support_ui_test`.
class UiTest : public DrawingTest {
 protected:
  UiTest();

  /// An overlay canvas whose units are pixels, with these members of "children". It has been laid out.
  Entity& BuildCanvas(std::string_view children);

  template <class T>
  static T& Get(const Entity& root, std::string_view path) {
    return Deref(root.Find(path)).RequireComponent<T>();
  }
};

/// Matches a rectangle within a hundredth of a unit.
testing::Matcher<Rect> IsRect(float x, float y, float width, float height);

}  // namespace Engine
