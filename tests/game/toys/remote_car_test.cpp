#include "game/toys/remote_car.h"
#include "engine/ui/register.h"
#include "game/toys/register.h"
#include "support/snap_test.h"
#include "toolkit/register.h"

namespace Vozira {
namespace {

constexpr float kSpeed = 2;

/// A car 1 wide that drives 2 units a second and falls 1 unit a second, on a table whose top runs from x = -2 to 2.
class RemoteCarTest : public SnapTest {
 protected:
  RemoteCarTest() {
    RegisterUi(types());
    RegisterToolkit(types());
    RegisterToys(types());
  }

  /// The car, standing with its bottom at that point.
  static std::string Car(Vector2 bottom) {
    return FormatText(R"({{"position": [{}, {}], "components": {{
      "BoxCollider": {{"size": [1, 0.6], "offset": [0, 0.3]}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_sceneObjectId": "car", "_interactableObject": {{"type": "RemoteCar",
        "_sortingData": {{"_size": [1, 0.6, 0.1], "_centerOffset": [0, 0.3, 0]}}, "_speed": {},
        "_draggable": {{"draggingTransform": ".", "fallSettings": {{"_fallDownSpeedY": 1}}, "_offsetSettings": {{}}}},
        "_crashParticleLeft": "PuffLeft", "_crashParticleRight": "PuffRight",
        "_canvas": "Remote", "_buttonLeft": "Remote/Left", "_buttonRight": "Remote/Right"}}}}}},
      "children": {{"PuffLeft": {{"components": {{"ParticleSystem": {{}}}}}}, "PuffRight": {{"components": {{"ParticleSystem": {{}}}}}},
        "Remote": {{"components": {{"Canvas": {{}}}}, "children": {{
          "Left": {{"components": {{"RectTransform": {{}}, "UIButton": {{}}}}}},
          "Right": {{"components": {{"RectTransform": {{}}, "UIButton": {{}}}}}}}}}}}}}})",
                      bottom.x, bottom.y, kSpeed);
  }

  void LoadGarage() {
    Load(Room({{"table", Table({0, -1})}, {"car", Car({0, 0.5f})}}));
    Wait(1);
  }

  ObjectInit& car() const { return Object("car"); }
  UIButton& Button(std::string_view name) const {
    return Deref(Deref(car().entity().Find(name)).GetComponent<UIButton>());
  }
  void Press(std::string_view button) { Button(button).OnPointerDown({}); }
  void Release(std::string_view button) { Button(button).OnPointerUp({}); }
  bool Puffed(std::string_view side) const {
    return Deref(Deref(car().entity().Find(side)).GetComponent<ParticleSystem>()).isPlaying();
  }
};

TEST_F(RemoteCarTest, DrivesWhileAButtonIsHeldAndTheLastChangeWins) {
  LoadGarage();
  const float start = car().position().x;
  Press("Remote/Right");
  Wait(0.5f);
  EXPECT_NEAR(car().position().x, start + kSpeed * 0.5f, 0.05f);

  Press("Remote/Left");
  Wait(0.25f);
  EXPECT_NEAR(car().position().x, start + kSpeed * 0.25f, 0.05f);
  // Letting go of either stops it, though the other is still held.
  Release("Remote/Left");
  const float stopped = car().position().x;
  Wait(0.5f);
  EXPECT_FLOAT_EQ(car().position().x, stopped);
}

TEST_F(RemoteCarTest, StopsWithAPuffAtTheEdgeAndIsStillThereAfterARestart) {
  LoadGarage();
  Press("Remote/Right");
  Wait(1);
  EXPECT_NEAR(car().position().x, 1.5f, 0.05f);
  EXPECT_TRUE(Puffed("PuffRight"));
  EXPECT_FALSE(Puffed("PuffLeft"));
  const Vector3 atTheEdge = car().position();
  Wait(1);
  EXPECT_EQ(car().position(), atTheEdge);

  Restart();
  EXPECT_NEAR(car().position().x, atTheEdge.x, 1e-3f);
  EXPECT_NEAR(car().position().y, atTheEdge.y, 1e-3f);
}

// The car stands in front of the middle of a van wider than itself, as the landing puts it down off its track: the
// van is no more in its way than what it stands on, and it drives off it either way. A cone that it would come over
// anew stops it.
TEST_F(RemoteCarTest, WhatItStandsInFrontOfAlreadyIsNotInItsWayButWhatItWouldComeOverIs) {
  const auto box = [](float x, float width) {
    return Thing("{}", FormatText(R"({{"position": [{}, 0.5, 1], "components": {{
      "BoxCollider": {{"size": [{}, 1], "offset": [0, 0.5]}}, "InteractableObjectHolder": {{"_interactableObject":
        {{"_sortingData": {{"_size": [{}, 1, 0.1], "_centerOffset": [0, 0.5, 0]}}}}}}}}}})",
                                  x, width, width));
  };
  for (const auto& [button, end] : {std::pair("Remote/Right", 1.5f), {"Remote/Left", -0.9f}}) {
    Load(
        Room({{"table", Table({0, -1})}, {"van", box(0, 2.4f)}, {"cone", box(-1.45f, 0.1f)}, {"car", Car({0, 0.5f})}}));
    Wait(1);
    Press(button);
    Wait(1.5f);
    EXPECT_NEAR(car().position().x, end, 0.05f) << button;
    Release(button);
    Unload();
  }
}

// The floor runs from y = -4.5 in front to -4 at the back. A chest stands on it with its foot at -4.3. Let go of on the
// floor behind the chest, the car would be hidden, and comes down in front of it, its whole fall over the floor.
// Driving on its way down, it was sorted where it was when the button was let go of, behind the chest, and a load drew
// it in front.
TEST_F(RemoteCarTest, LetFallWithAButtonHeldItDrivesOnlyOnceItHasLanded) {
  const std::string floor = Thing(R"({"Surface": {"_cachedCollider": ".", "_snapParent": "."}})",
                                  R"({"position": [0, -4], "layer": 8, "components": {"BoxCollider": null,
                                    "SurfaceForwarder": {}, "PolygonCollider": {"points": [[-8, -0.5], [8, -0.5],
                                    [8, 0], [-8, 0]]}}})");
  const std::string room = Thing(R"({"ObjectGroup": {"_shouldSnapToSurfaces": false, "_baseObjects": ["floor"]}})",
                                 R"({"position": [0, -20, 500]})");
  const std::string chest = Thing("{}", R"({"position": [0, -4.3], "components": {
    "BoxCollider": {"size": [2, 2], "offset": [0, 1]}, "SpriteRenderer": {}, "InteractableObjectHolder": {
      "_interactableObject": {"_sortingData": {"_size": [2, 2, 0.1], "_centerOffset": [0, 1, 0]}}}}})");
  Load({{"room", room}, {"floor", floor}, {"chest", chest}, {"car", Car({-5, -4.2f})}});
  Wait(1);
  const auto& draggable = Deref(car().GetProperty<IDraggable>());
  Carry(car(), {0.3f, -4.1f});
  Press("Remote/Right");
  const float x = car().position().x;
  Lift();
  for (int frame = 0; frame < 60 && (!draggable.isFalling() || car().position().y > -4.2f); ++frame) Step();
  ASSERT_TRUE(draggable.isFalling()) << "it has landed already";
  Release("Remote/Right");
  Wait(2);
  ASSERT_FALSE(draggable.isFalling());
  EXPECT_LT(car().position().y, -4.3f) << "it was not brought out from behind the chest";
  EXPECT_EQ(car().position().x, x) << "it drove on its way down";
  EXPECT_EQ(car().sortingPosition(), Vector2(car().position()) + car().sortingData().bottomOffset);
  const Vector3 place = car().position();
  Restart();
  EXPECT_EQ(car().position(), place);
}

}  // namespace
}  // namespace Vozira
