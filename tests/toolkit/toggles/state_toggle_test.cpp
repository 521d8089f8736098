/*
 * Checks toggles that drive an entity's scale, colour, size or children from a state, and the
 * button built on them. A toggle is read from JSON, put into a state with SetInstant or moved
 * there with DoTransition, and then looked at after steps of chosen length. The expected values
 * are linear blends worked out from the elapsed share of the duration.
 */
#include <gmock/gmock.h>

#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "support/engine_test.h"
#include "toolkit/register.h"
#include "toolkit/ui/ui_button.h"

namespace Quillkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using State = UIButton::State;

class StateToggleTest : public EngineTest {
 protected:
  StateToggleTest() { RegisterToolkit(types()); }

  // The entity is the point from which target paths are resolved: "." is the lamp itself and
  // "Glow" its child. Children must therefore exist before the toggle is loaded.
  void Load(auto& toggle, const std::string& fields) { StoredValue::Parse(fields, "toggle", &entity).Read(toggle); }
  float scale() const { return entity.transform().localScale().x; }

  Entity& entity = Entity::Create("lamp");
};

TEST_F(StateToggleTest, AnInterruptingTransitionStartsFromWhatShowsAndTakesItsFullTime) {
  Entity& glow = entity.CreateChild("Glow");
  StateToggleBool toggle;
  Load(toggle, R"({"_duration": 1, "_elements": [{"type": "LocalScale", "_target": ".", "_values": [0, 10]},
                   {"type": "ToggleSceneEntities", "_target": ["Glow"], "_values": [false, true]}]})");
  toggle.SetInstant(false);
  toggle.DoTransition(true, entity.tracker());
  EXPECT_FALSE(glow.activeSelf());
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(scale(), 5);

  // The way back starts at 5, the scale now showing, and takes a full second again. After 0.75 it
  // is at 1.25; if it took only the half second already spent, it would be at 0. Glow is switched
  // off at the end, not at the start.
  toggle.DoTransition(false, entity.tracker());
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(scale(), 1.25f);
  EXPECT_TRUE(glow.activeSelf());
  // 0.3 brings the total to 1.05 seconds, safely past the end, so the scale is exactly 0.
  Step(1, 0.3f);
  EXPECT_EQ(scale(), 0);
  EXPECT_FALSE(glow.activeSelf());
}

TEST_F(StateToggleTest, ATransitionStopsWithItsTrackerOrItsToggle) {
  const char* fields = R"({"_duration": 1, "_elements": [{"type": "LocalScale", "_target": ".", "_values": [0, 9]}]})";
  StateToggleBool tracked;
  auto dropped = std::make_unique<StateToggleBool>();
  Load(tracked, fields);
  Load(*dropped, fields);
  const DisposableTracker tracker;
  tracked.DoTransition(true, tracker);
  dropped->DoTransition(true, entity.tracker());
  // Nothing was set before, so both start from the entity's own scale of 1: 1 + (9 - 1) * 0.25 =
  // 3. They end differently, one by its tracker and one by being destroyed. If either went on
  // during the wait, the scale would leave 3.
  Step(1, 0.25f);
  tracker.Dispose();
  dropped.reset();
  Wait(1);
  EXPECT_FLOAT_EQ(scale(), 3);
}

TEST_F(StateToggleTest, AnElementWithoutAValueOrATargetIsLoggedAndTheOthersGoOn) {
  Entity& gone = entity.CreateChild("Gone");
  StateToggleString toggle;
  Load(toggle, R"({"_variants": ["a", "b"], "_elements": [
    {"type": "LocalScale", "_target": "Gone", "_values": [1, 1]}, {"type": "LocalPosition2D", "_target": ".", "_values": [0]},
    {"type": "LocalScale", "_target": ".", "_values": [1, 2]}]})");
  // Destroyed only after loading, so the target was found at first and is missing when the state
  // is applied. State "b" has index 1, for which the position element has no value. The last
  // element still sets its scale to 2.
  gone.DestroyNow();
  toggle.SetInstant("b");
  EXPECT_EQ(scale(), 2);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("lost its target"), HasSubstr("no value for state 1")));
  // A name outside the variants becomes state -1, which is logged and doesn't throw.
  toggle.SetInstant("unknown");
  EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr("no value for state -1")));
}

TEST_F(StateToggleTest, AParticleColourBlendsInTheModeThatTheSystemHasAtThatMoment) {
  auto& system = entity.AddComponent<ParticleSystem>();
  StateToggleBool toggle;
  Load(toggle, R"({"_duration": 1, "_elements": [{"type": "ParticleSystemColor", "_target": ".", "_values": [
    {"color": "#FFFFFFFF"}, {"colorMin": "#000000FF", "colorMax": "#0000FFFF"}]}]})");
  toggle.SetInstant(false);
  toggle.DoTransition(true, entity.tracker());
  // Replacing the colour during the transition changes only the mode of the blend. The start stays
  // the white set before, so halfway to black is grey 0.5 and halfway to blue is (0.5, 0.5, 1); a
  // start from the new red would give a minimum of (0.5, 0, 0).
  system.settings().startColor = ParticleColor(Color(1, 0, 0), Color(1, 1, 1));
  Step(2, 0.25f);
  const ParticleColor& blended = system.settings().startColor;
  EXPECT_EQ(blended.mode, ParticleColor::Mode::TwoColors);
  EXPECT_EQ(blended.colorMin, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(blended.colorMax, Color(0.5f, 0.5f, 1));
}

TEST_F(StateToggleTest, AHeightLeavesTheWidthToTheLayout) {
  RegisterUi(types());
  Entity& column = Build(R"({"components": {"RectTransform": {"size": [300, 200]}, "ColumnLayout": {"stretch": true}},
                            "children": {"Strip": {"components": {"RectTransform": {}}}}})");
  StateToggleBool toggle;
  // Parsed against the column and not the fixture's lamp, because "Strip" is a child of the
  // column.
  StoredValue::Parse(R"({"_elements": [{"type": "RectTransformSizeY", "_target": "Strip", "_values": [20, 60]}]})",
                     "toggle", &column)
      .Read(toggle);
  toggle.SetInstant(true);
  const RectTransform& strip = RectTransform::Of(Deref(column.Find("Strip")));
  EXPECT_EQ(strip.size(), Vector2(300, 60));
  // The widened column stretches the strip to 500, while the height of 60 set by the toggle
  // survives the rebuilt layout.
  RectTransform::Of(column).SetSize(UiAxis::Horizontal, 500);
  RebuildLayoutNow(column);
  EXPECT_EQ(strip.size(), Vector2(500, 60));
}

TEST_F(StateToggleTest, AButtonFollowsTheFingerAndItsOverride) {
  // The six scales stand for the button's states in order, so the scale shows which state is
  // applied; a pressed button shows the third.
  Entity& root = Build(R"({"components": {"UIButton": {"_states": {"_elements": [
    {"type": "LocalScale", "_target": ".", "_values": [1, 2, 3, 4, 5, 6]}]}}}})");
  auto& button = root.RequireComponent<UIButton>();
  // Takes the handler as a member pointer, calls it with an empty event and steps once, so that
  // the new state can reach the scale.
  const auto finger = [&](void (UIButton::*event)(const PointerEvent&)) {
    (button.*event)({});
    Step();
  };
  button.OnPointerEnter({});
  finger(&UIButton::OnPointerDown);
  EXPECT_EQ(root.transform().localScale().x, 3);
  finger(&UIButton::OnPointerExit);
  EXPECT_EQ(button.currentState(), State::Normal);

  int started = 0;
  const Promise<> operation;
  const auto start = [&](const ITracker& tracker) {
    tracker.Track([] {});
    return ++started, operation.future();
  };
  {
    // The handle that it is given may go long before what it holds.
    const DisposableTracker handle;
    root.tracker().Track(handle);
    button.Apply(UIButton::Data::AsyncOperation(start, "load", RxRef<SharedSet<std::string>>()), handle);
  }
  finger(&UIButton::OnPointerClick);
  // The second click comes while the first operation is still pending. The button is Disabled
  // then, so the operation must not start again, and completing it brings back Normal without a
  // further step.
  finger(&UIButton::OnPointerClick);
  EXPECT_EQ(button.currentState(), State::Disabled);
  operation.Complete();
  EXPECT_EQ(button.currentState(), State::Normal);
  EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace Quillkit
