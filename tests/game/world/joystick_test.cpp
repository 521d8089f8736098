/*
 * Drags and taps a pad on a canvas, and checks the direction it gives, where its knob and stick
 * are drawn and which actions run. The pad reaches 100 pixels from its middle, so a direction is
 * the finger's offset divided by 100. Each test calls PostLoadInit before it touches the pad.
 */
#include "game/world/joystick.h"

#include "engine/ui/register.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

/// The pad is 200 pixels each way, around (1000, 500).
class JoystickTest : public GameTest {
 protected:
  void SetUp() override {
    RegisterUi(types());
    platform.screen().SetSize({2000, 1000});
    Load({{"canvas", R"({"components": {"Canvas": {}}, "children": {"Pad": {
      "components": {"RectTransform": {"size": [200, 200]}, "Image": {}, "Joystick": {
        "_joystick": "Knob", "_bounds": ".", "_clampVisualTo1": true, "_returnToCenterMaxDistance": 0.3,
        "_visualToStretch": {"_visual": "Stick", "_endPoint": "Knob"},
        "_onDragActions": [{"type": "Note", "text": "jerk"}],
        "_onNonDefaultDirection": [{"type": "Note", "text": "away"}],
        "_onDefaultDirection": [{"type": "Note", "text": "home"}]}},
      "children": {"Stick": {"components": {"RectTransform": {"size": [20, 20]}}},
                   "Knob": {"components": {"RectTransform": {"size": [50, 50]}}}}}}})"}});
    Step();
  }

  Joystick& joystick() const { return *scene().FindComponents<Joystick>().at(0); }
  RectTransform& Part(std::string_view name) const { return RectTransform::Of(*joystick().entity().Find(name)); }
};

TEST_F(JoystickTest, TheDirectionStaysInTheSquareAndTheKnobInTheCircle) {
  joystick().PostLoadInit(commonArgs());
  Drag({1010, 510}, {1400, 900}, 1);
  Step();
  EXPECT_EQ(joystick().direction().value(), Vector2(1, 1));
  // The finger is 400 off each way, which is cut to (1, 1). The knob keeps to the circle at
  // 0.7071, and anchors run from 0 to 1, hence the halving.
  EXPECT_NEAR(Part("Knob").anchorMin().x, (1 + 0.7071) / 2, 1e-4);
  // The knob is 100 from the middle, and the stick's own 20 come on top.
  EXPECT_NEAR(Part("Stick").size().x, 120, 0.01);
  EXPECT_NEAR(Part("Stick").transform().localAngle(), 225, 0.01);
  EXPECT_THAT(notes(), ElementsAre("away", "jerk"));
}

TEST_F(JoystickTest, ASmallDirectionGoesHomeAndARestoreRunsNothing) {
  joystick().SetDataFromSave({0.5f, 0});
  joystick().PostLoadInit(commonArgs());
  // This gives (0.2, 0.1), about 0.22 long and so within the 0.3 that returns to the centre.
  // "home" runs because the restored 0.5 is left; an "away" in the notes would mean that the
  // restore had run actions.
  Tap({1020, 510});
  EXPECT_EQ(joystick().direction().value(), Vector2(0, 0));
  EXPECT_THAT(notes(), ElementsAre("home"));
}

}  // namespace
}  // namespace Vozira
