/*
 * Presses, moves and lifts numbered fingers and checks who gets each touch: a clickable part, a
 * click, a drag, furniture or the camera. What came of a touch is read from several places:
 * `notes()` for actions that ran, `analytics.events` for clicks and pick-ups, `camera.touches` for
 * what reached the view, and `DraggedNames` for what is held. A finger stays down until `Lift`, so
 * tests can overlap fingers, or take a thing away under one and see whether the finger is freed.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/register.h"
#include "game/actions/clickable_part.h"
#include "game/interaction/drag/animated_rotation_draggable.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Offers the clickable part that its object's child "Button" has.
class Panel final : public ISerializedInteractable, public IClickablePartSerializedInteractable {
 public:
  // The part is built from the object's own child, so a thing with this property needs a child
  // "Button" that has a `ClickablePart`.
  void Initialize(ObjectInit& init) override {
    ISerializedInteractable::Initialize(init);
    button.init =
        std::make_shared<ClickablePartInit>(init.entity().Find("Button")->RequireComponent<ClickablePart>(), init);
  }
  // Hands out a copy made at the call. A test that changes `button` therefore affects the next
  // touch, not a list already given out.
  std::vector<ClickableData> GetActiveClickableParts() override { return {button}; }

  ClickableData button;
};

/// Notes that it is driven.
class NotedSpin final : public IReceiveDragBehaviour {
  // The speed is ignored: one note for each call, so the number of notes tells how often the
  // spinner was driven.
  void ApplyRelativeSpeed(float) override { GameTest::notes().emplace_back("spin"); }
};

class TouchRouterTest : public TouchTest {
 protected:
  static constexpr std::string_view kClickable = R"("Clickable": {"actions": [{"type": "Note", "text": "tapped"}]})";

  // Both types are registered before a test loads its content, since that content names "Panel"
  // and "NotedSpin".
  TouchRouterTest() {
    types().Add<ISerializedInteractable, Panel>();
    types().Add<IReceiveDragBehaviour, NotedSpin>();
    AddThing("cup", DraggableWith());
  }

  void TapAt(Vector2 point) {
    Press(point);
    Lift();
  }

  // Keeps the order of the manager's list, which `ElementsAre` compares too.
  std::vector<std::string> DraggedNames() const {
    std::vector<std::string> names;
    for (const ObjectInit* object : manager().draggedObjects()) names.push_back(object->GetObjectName());
    return names;
  }
};

TEST_F(TouchRouterTest, TwoFingersCarryTwoThingsAndAThirdMovesTheCamera) {
  Load();
  ObjectInit& left = SpawnThing("cup", {-3, 0, 0});
  ObjectInit& right = SpawnThing("cup", {3, 0, 0});
  // The last argument is the finger. Finger 0 is not lifted before finger 1 picks up the second
  // cup, so both are held at once.
  Carry(left, {-1, 2}, 0);
  Carry(right, {5, -2}, 1);
  EXPECT_LT(Distance(Vector2(left.position()), Vector2(-1, 2)), 1e-3f);
  EXPECT_LT(Distance(Vector2(right.position()), Vector2(5, -2)), 1e-3f);
  EXPECT_EQ(camera.draggedCount, 2);
  EXPECT_THAT(analytics.events, ElementsAre("drag [item -> cup]", "drag [item -> cup]"));
  EXPECT_THAT(tutorial.events, testing::Contains("touch cup"));

  // Both fingers come down where no cup is. The camera follows one of them: finger 2 gives down,
  // held and up, and finger 3, still down for three more steps, gives no report.
  Press({0, -4}, 2);
  Press({7, 4}, 3);
  Lift(2);
  Step(3);
  std::vector<CameraTouchType> reports;
  for (const CameraTouch& touch : camera.touches) reports.push_back(touch.type);
  EXPECT_THAT(reports, ElementsAre(CameraTouchType::TouchDown, CameraTouchType::TouchHeld, CameraTouchType::TouchUp));
}

TEST_F(TouchRouterTest, ASecondFingerOnACarriedThingDoesNothing) {
  Load();
  ObjectInit& cup = SpawnThing("cup");
  Carry(cup, {0, 0}, 0);
  const Vector3 carried = cup.position();
  // Off the first finger's point, but on the cup: picked up again, the cup would jump to put it under the first.
  Press(Vector2(cup.sortingData().ToBounds(cup.transform()).center) + Vector2(0.3f, 0.2f), 1);
  Wait(0.3f);
  EXPECT_LT(Distance(cup.position(), carried), 1e-3f);
  // Dragging the second finger away must not pull the cup along, and lifting it must not drop what
  // the first still holds.
  HoldAt({4, 0}, 1);
  Lift(1);
  EXPECT_LT(Distance(cup.position(), carried), 1e-3f);
  EXPECT_THAT(DraggedNames(), ElementsAre("cup"));
  EXPECT_THAT(analytics.events, ElementsAre("drag [item -> cup]")) << "one pick-up";
  EXPECT_THAT(log.warnings(), IsEmpty());
  EXPECT_EQ(camera.draggedCount, 1);
}

TEST_F(TouchRouterTest, AClickBeatsADragUnlessTheThingIsBlocked) {
  Load({{"bell", Thing(DraggableWith(kClickable))}});
  // The bell can be both clicked and dragged. The finger travels to (3, 3), yet the bell stays at
  // x = 0 and the lift counts as a click.
  Carry(Object("bell"), {3, 3});
  Lift();
  EXPECT_THAT(notes(), ElementsAre("tapped"));
  EXPECT_THAT(analytics.events, ElementsAre("click [item -> bell]"));
  EXPECT_EQ(Object("bell").position().x, 0);

  // With its interactions disabled the same gesture drags the bell instead, and the note count
  // stays at the one from before.
  Object("bell").DisableInteractions("test");
  Carry(Object("bell"), {3, 3});
  EXPECT_NEAR(Object("bell").position().x, 3, 1e-3f);
  EXPECT_EQ(notes().size(), 1);
}

TEST_F(TouchRouterTest, FurnitureHearsOfATouchThatMovedTheViewNoDistance) {
  Load({{"bed", Thing(R"({"TapAnswer": {"actions": [{"type": "Note", "text": "poof"}]}})",
                      R"({"components": {"BoxCollider": {"size": [4, 2], "offset": [0, 1]}}})")}});
  // The cup covers part of the bed at a smaller z, so a tap at (-1.5, 0.5) meets it first, while
  // one at (1, 1) has only the bed.
  SpawnThing("cup", {-1.5f, 0, -1});
  TapAt({1, 1});
  EXPECT_THAT(notes(), ElementsAre("poof"));
  EXPECT_EQ(camera.touches.size(), 2) << "the view had the touch all the same";

  Press({1, 1});
  // The finger itself does not move here; the view does, between press and lift, which makes this
  // a pan and no tap on the bed.
  camera.transform().SetPosition(camera.transform().position() + Vector3(0.5f, 0, 0));
  Lift();
  TapAt({-1.5f, 0.5f});
  Wait(0.5f);
  Object("bed").DisableInteractions("test");
  TapAt({1, 1});
  EXPECT_THAT(notes(), ElementsAre("poof")) << "neither a pan, nor a thing in front, nor a blocked bed";
}

TEST_F(TouchRouterTest, AClickablePartUsesTheTouchUpEvenWhenItIsOff) {
  Load({{"radio",
         Thing(DraggableWith(R"("Panel": {})"), R"({"children": {"Button": {"position": [0, 0.5, 0.01], "components": {
    "BoxCollider": {"size": 0.4}, "TriggerForwarder": {},
    "ClickablePart": {"_clickActions": {"type": "Clickable", "actions": [{"type": "Note", "text": "on"}]}}}}}})")}});
  TapAt({0, 0.5f});
  // The part still takes the touch while it is off: neither a second note follows nor a drag of
  // the radio behind it.
  PropertyOf<Panel>("radio").button.canBeClicked = false;
  TapAt({0, 0.5f});
  EXPECT_THAT(notes(), ElementsAre("on"));
  EXPECT_THAT(analytics.events, IsEmpty());

  // The button is 0.4 wide around (0, 0.5), so this point misses it and picks up the radio itself.
  Press({0.4f, 0.1f});
  EXPECT_THAT(DraggedNames(), ElementsAre("radio"));
}

TEST_F(TouchRouterTest, ATouchGoesPastWhatDoesNotTakeIt) {
  Load(
      {{"case",
        Thing(
            R"({"Draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {},
                                        "_specificTriggerForwarder": "Handle"}})",
            R"({"children": {"Handle": {"position": [0, 2], "components": {"BoxCollider": {}, "TriggerForwarder": {}}}}})")}});
  SpawnThing("cup", {0, 0, 5});
  // The case is dragged by its "Handle" only. Finger 0 lands on its body, which does not take the
  // touch, and so reaches the cup behind at z = 5; finger 1 lands on the handle and takes the
  // case.
  Press({0, 0.5f}, 0);
  Press({0, 2}, 1);
  EXPECT_THAT(DraggedNames(), ElementsAre("cup", "case"));
}

TEST_F(TouchRouterTest, PopupsWorkInProgressTheTrayAndTheHudKeepTouchesFromTheHouse) {
  RegisterUi(types());
  Entity& hud =
      Build(R"({"active": false, "components": {"Canvas": {}}, "children": {"Cover": {"components": {"Image": {}}}}})");
  // The gate's function reads this variable by reference, so setting it to false later opens that
  // gate. The four obstacles are tried one at a time; two at once would hide that one of them does
  // not work.
  bool isPopupShown = true;
  const RxRef<SharedSet<std::string>> operations{SharedSet<std::string>()};
  touchGate = {{hud.RequireComponent<Canvas>()}, [&] { return isPopupShown; }, operations};
  Load({{"Tray", R"({"position": [0, 0.5, -1], "active": false,
                     "components": {"BoxCollider": {}, "CharacterSelectionSurfaceCollider": {}}})"}});
  SpawnThing("cup");
  // The tray is loaded inactive, so the search has to include inactive objects to find it.
  Entity& trayPanel = scene().FindComponents<CharacterSelectionSurfaceCollider>(Inactive::Include).front()->entity();

  TapAt({0, 0.5f});
  isPopupShown = false;
  operations.Set({"elevator"});
  TapAt({0, 0.5f});
  operations.Set({});
  for (Entity* cover : {&trayPanel, &hud}) {
    cover->SetActive(true);
    Step();
    TapAt({0, 0.5f});
    cover->SetActive(false);
  }
  EXPECT_THAT(analytics.events, IsEmpty());
  EXPECT_THAT(camera.touches, IsEmpty());

  // The same tap with nothing in the way does reach the cup. Without this, the silence above could
  // also come from a point that misses.
  TapAt({0, 0.5f});
  EXPECT_EQ(analytics.events.size(), 1);
}

TEST_F(TouchRouterTest, AThingThatGoesFreesItsFingerHoweverItGoes) {
  Load();
  const std::function<void(ObjectInit&)> kWays[] = {[](ObjectInit& cup) { Spawning::Destroy(cup, {.duration = 0.1f}); },
                                                    [](ObjectInit& cup) { cup.entity().Destroy(); }};
  for (const auto& destroy : kWays) {
    ObjectInit& cup = SpawnThing("cup");
    Carry(cup, {1, 1});
    // Filled by hand, so that the test sees the entry being cleared when the cup goes.
    pickedUp.Set({Handle(cup)});
    destroy(cup);
    // One step has to be enough for both ways: the one that shrinks the cup over 0.1 seconds and
    // the one that destroys its entity outright.
    Step();
    EXPECT_THAT(DraggedNames(), IsEmpty());
    EXPECT_TRUE(pickedUp.value().empty());
    // The finger is still down though its cup is gone; moving and lifting it must find nothing to
    // act on.
    HoldAt({2, 2});
    Lift();
  }
}

TEST_F(TouchRouterTest, AThingTakenOutOfTheDragLosesItsFingerButASpinnerKeepsIt) {
  Load({{"globe", Thing(R"({"AnimatedRotationDraggable": {"_receiveDragBehaviour": "NotedSpin",
    "_draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}}}})",
                        R"({"position": [4, 0]})")}});
  // The drag is ended on the cup itself, not by lifting the finger, and the manager has to notice
  // that it no longer holds it.
  Carry(SpawnThing("cup"), {1, 1}, 0);
  PropertyOf<IDraggable>("cup").EndInteraction();
  Carry(Object("globe"), {3, 0}, 1);
  EXPECT_THAT(DraggedNames(), ElementsAre("globe"));
  // The globe notes each time it is driven, so more than ten notes mean that it was driven on and
  // on while held, not once at the pick-up.
  EXPECT_GT(notes().size(), 10);
}

TEST_F(TouchRouterTest, ReleasesFallExceptInAGravityChamberAndASaveEndsEveryDrag) {
  Load();
  int drops = 0;
  sortingEvents.onEndInteraction.Subscribe([&] { ++drops; });
  ObjectInit& first = SpawnThing("cup", {-3, 0, 0});
  ObjectInit& second = SpawnThing("cup", {3, 0, 0});
  Carry(first, {-3, 2}, 0);
  Carry(second, {3, 2}, 1);
  manager().EndAllDrags();
  EXPECT_EQ(drops, 2);
  EXPECT_FALSE(first.GetProperty<IDraggable>()->IsDragged());
  // These fingers have nothing left to release. Were they to count as drops, the next release
  // would not bring the total from 2 to exactly 3.
  Lift(0);
  Lift(1);

  Carry(first, {-3, 2});
  Lift();
  EXPECT_EQ(drops, 3);
  // This location marks the cup as floating in a chamber. Letting it go there must leave the count
  // of drops at 3.
  second.maybeSpecialLocationRx().Set(ItemPositionRuntime(StaticObjectId{"chamber"}));
  Carry(second, {3, 2});
  Lift();
  EXPECT_EQ(drops, 3);
  // Nor does a save land what floats there, which would then be both afloat and on the floor.
  Carry(second, {3, 2});
  manager().EndAllDrags();
  EXPECT_EQ(drops, 3);
  EXPECT_FALSE(second.GetProperty<IDraggable>()->IsDragged());
}

}  // namespace
}  // namespace Vozira
