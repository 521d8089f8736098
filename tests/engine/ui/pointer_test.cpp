/*
 * Plays fingers against a button inside a panel and compares the words that the handlers append to
 * one shared string, so the order of events is tested along with their number. The fixture
 * subscribes to the button and its trigger, and the drag recorder writes to the same string.
 * TakeEvents empties it between gestures. Other tests skip the fingers and ask the UI system
 * directly which graphic a point hits.
 */
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "support/ui_test.h"

namespace Engine {
namespace {

/// Notes the drags that reach it.
struct DragRecorder : Component, IDragHandler {
  // Keeps a reference to the fixture's string, so drag words fall in sequence with the button's
  // words.
  explicit DragRecorder(std::string& events) : events(events) {}
  void OnPotentialDrag(const PointerEvent&) override { events += "potential "; }
  void OnBeginDrag(const PointerEvent&) override { events += "begin "; }
  void OnDrag(const PointerEvent&) override { events += "drag "; }
  void OnEndDrag(const PointerEvent&) override { events += "end "; }
  std::string& events;
};

/// Lets touches through on the left half of the screen.
struct RightHalfImage : Image {
  // The base test still decides the outline; a point at exactly x = 500 also passes through.
  bool HitTest(const ScreenPoint& point) const override { return Image::HitTest(point) && point.screen.x > 500; }
};

class PointerTest : public UiTest {
 protected:
  // The member initialisers have already built the canvas and found the button when this body
  // runs, which is why canvas must stay declared before button.
  PointerTest() {
    const auto& trigger = button.entity().AddComponent<EventTrigger>();
    const auto note = [this](const auto& stream, const char* name) {
      stream.Subscribe(button.tracker(), [this, name] { events += name; });
    };
    note(trigger.onEnter(), "enter ");
    note(trigger.onDown(), "down ");
    note(trigger.onUp(), "up ");
    note(trigger.onExit(), "exit ");
    note(button.onClick(), "click ");
  }

  std::string TakeEvents() { return std::exchange(events, {}); }

  // An empty string means that nothing was hit.
  static std::string HitAt(Vector2 point) {
    const Graphic* hit = Use<UiSystem>().Raycast(point);
    return hit ? hit->name() : "";
  }

  std::string events;
  // Button spans 400 to 600 on both axes and Icon 475 to 525, so a tap in the middle lands on Icon
  // and reaches Button as its parent.
  Entity& canvas = BuildCanvas(R"("Panel": {"components": {"Image": {}}, "children": {
    "Button": {"components": {"RectTransform": {"size": 200}, "Image": {}, "Button": {}},
               "children": {"Icon": {"components": {"RectTransform": {"size": 50}, "Image": {}}}}}}})");
  Button& button = Get<Button>(canvas, "Panel/Button");
};

TEST_F(PointerTest, AClickNeedsTheFingerToLiftOnTheSameControl) {
  Tap({500, 500});
  EXPECT_EQ(TakeEvents(), "enter down up click exit ");
  // 580 is off Icon but still on Button, so the finger never leaves the control and the click
  // counts.
  Drag({500, 500}, {580, 500});
  EXPECT_EQ(TakeEvents(), "enter down up click exit ");
  Drag({500, 500}, {900, 500});
  EXPECT_EQ(TakeEvents(), "enter down exit up ");
  // A finger that came down on Panel may enter the button, but gives neither a down nor a click.
  Drag({900, 500}, {500, 500});
  EXPECT_EQ(TakeEvents(), "enter exit ");

  // The trigger goes on reporting; only the click is held back.
  button.SetInteractable(false);
  Tap({500, 500});
  EXPECT_EQ(TakeEvents(), "enter down up exit ");
}

/// A button that glides, as the screen's buttons do onto the tray's shelf, takes a tap where it was drawn when the
/// finger came down, wherever it has glided to by the time the finger lifts; one that stood still under a finger that
/// lifts over something else, or a finger that slid off, clicks nothing.
TEST_F(PointerTest, AStillFingerClicksAButtonThatGlidesFromUnderIt) {
  struct Case {
    const char* what;
    Vector2 glide;
    Vector2 lift;
    bool covers;
    const char* events;
  };
  const Case cases[] = {
      {"glides away", {0, 300}, {500, 500}, false, "enter down exit up click "},
      {"glides a little", {0, 40}, {500, 500}, false, "enter down up click exit "},
      {"glides away from a wobble", {0, 300}, {506, 500}, false, "enter down exit up click "},
      {"glides away from a finger that slid", {0, 300}, {900, 500}, false, "enter down exit up "},
      {"is covered where it stands", {0, 0}, {500, 500}, true, "enter down exit up "},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const Vector3 home = button.transform().localPosition();
    platform.FingerDown(0, {500, 500});
    Step();
    // A glide of 300 moves the button to y 700 to 900, clear of the finger; one of 40 leaves it at
    // 440 to 640, still under it.
    button.transform().SetLocalPosition(home + Vector3(each.glide, 0));
    // The cover is created in every case and lies in front as the last child, but stops touches
    // only where covers is set.
    Entity& cover = canvas.CreateChild("Cover");
    cover.AddComponent<Image>().SetTouchTarget(each.covers);
    // This step lets the button lose the finger before the lift, hence "exit" ahead of "up" in the
    // expected words.
    Step();
    platform.FingerUp(0, each.lift);
    Step();
    EXPECT_EQ(TakeEvents(), each.events);
    // The next case presses without a step in between, so the button must be home and the cover
    // gone right now.
    button.transform().SetLocalPosition(home);
    cover.DestroyNow();
  }
}

TEST_F(PointerTest, ADragReleasesTheButtonAndAWobbleDoesNot) {
  // The recorder sits on Panel, so a drag that starts on the button has to travel up to its
  // parent.
  canvas.Find("Panel")->AddComponent<DragRecorder>(events);
  Drag({500, 500}, {508, 500});
  EXPECT_EQ(TakeEvents(), "enter down potential up click exit ");
  // The finger ends at 560, still on the button, yet there is no click: beginning the drag gave
  // the button its "up" early.
  Drag({500, 500}, {560, 500}, 2);
  EXPECT_EQ(TakeEvents(), "enter down potential begin up drag drag end exit ");
}

TEST_F(PointerTest, FingersAreIndependentAndACancelledOneDoesNotClick) {
  const Image& face = button.entity().RequireComponent<Image>();
  platform.FingerDown(0, {900, 900});
  platform.FingerDown(1, {500, 500});
  Step();
  // Lifting the finger on Panel must leave the button pressed, which its tint shows.
  platform.FingerUp(0, {900, 900});
  Step();
  EXPECT_EQ(TakeEvents(), "enter down ");
  EXPECT_NE(face.tint(), Color::kWhite);

  Use<Input>().CancelTouches();
  Step();
  EXPECT_EQ(TakeEvents(), "up exit ");
  EXPECT_EQ(face.tint(), Color::kWhite);
}

TEST_F(PointerTest, AHandlerMayDestroyItsCanvas) {
  // This subscription comes after the fixture's own, so "click" is noted before the canvas goes.
  // From the first tap on, canvas and button must not be used; the second tap checks that nothing
  // answers, and no "exit" follows.
  button.onClick().Subscribe(button.tracker(), [this] { canvas.DestroyNow(); });
  Tap({500, 500});
  Tap({500, 500});
  EXPECT_EQ(TakeEvents(), "enter down up click ");
}

TEST_F(PointerTest, TheFrontmostTargetTakesTheTouch) {
  EXPECT_EQ(HitAt({500, 500}), "Icon");
  Get<Image>(canvas, "Panel/Button/Icon").SetTouchTarget(false);
  EXPECT_EQ(HitAt({500, 500}), "Button");

  Entity& cover = canvas.CreateChild("Cover");
  cover.AddComponent<RightHalfImage>();
  EXPECT_EQ(HitAt({550, 500}), "Cover");
  EXPECT_EQ(HitAt({450, 500}), "Button");
  cover.SetSiblingIndex(0);
  EXPECT_EQ(HitAt({550, 500}), "Button");

  // A button scaled to nothing has no area to hit, so the touch falls to Panel.
  button.transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(HitAt({550, 500}), "Panel");
  // The group switches off Panel together with its children, which leaves Cover, by now at the
  // very back.
  canvas.Find("Panel")->AddComponent<CanvasGroup>().SetTouchTarget(false);
  EXPECT_EQ(HitAt({550, 500}), "Cover");
}

TEST_F(PointerTest, OverlaysLieOverCameraCanvasesAndThoseOverTheWorldBehindThem) {
  Camera& camera = AddCamera();
  camera.transform().SetPosition({100, 0, -10});
  // A size of 200 at scale 0.01 makes 2 units, from x = 101 to 103. The camera sees 95 to 105, so
  // this is 600 to 800 on the screen, and 590 just misses it.
  Build(R"({"name": "World", "position": [102, 0], "scale": 0.01,
            "components": {"Canvas": {"mode": "World"}, "RectTransform": {"size": 200}, "Image": {}}})");
  auto& hud =
      Build(R"({"name": "Hud", "components": {"Canvas": {"mode": "Camera"}, "Image": {}}})").RequireComponent<Canvas>();
  hud.SetCamera(&camera);
  EXPECT_THAT(hud.rectTransform().worldRect(), IsRect(95, -5, 10, 10));
  EXPECT_EQ(HitAt({700, 500}), "Panel");
  canvas.SetActive(false);
  EXPECT_EQ(HitAt({700, 500}), "Hud");
  hud.SetEnabled(false);
  EXPECT_EQ(hud.Raycast({700, 500}), nullptr);
  EXPECT_EQ(HitAt({700, 500}), "World");
  EXPECT_EQ(HitAt({590, 500}), "");
}

}  // namespace
}  // namespace Engine
