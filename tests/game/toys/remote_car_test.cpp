#include "game/toys/remote_car.h"
#include "engine/ui/register.h"
#include "game/toys/register.h"
#include "support/snap_test.h"
#include "toolkit/register.h"

namespace Vozira {
namespace {

constexpr float kSpeed = 2;

/// A car 1 wide that drives 2 units a second, on a table whose top runs from x = -2 to 2.
class RemoteCarTest : public SnapTest {
 protected:
  RemoteCarTest() {
    RegisterUi(types());
    RegisterToolkit(types());
    RegisterToys(types());
  }

  void LoadGarage() {
    Load(Room({{"table", Table({0, -1})},
               {"car", FormatText(R"({{"position": [0, 0.5], "components": {{
      "BoxCollider": {{"size": [1, 0.6], "offset": [0, 0.3]}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_sceneObjectId": "car", "_interactableObject": {{"type": "RemoteCar",
        "_sortingData": {{"_size": [1, 0.6, 0.1], "_centerOffset": [0, 0.3, 0]}}, "_speed": {},
        "_draggable": {{"draggingTransform": ".", "fallSettings": {{}}, "_offsetSettings": {{}}}},
        "_crashParticleLeft": "PuffLeft", "_crashParticleRight": "PuffRight",
        "_canvas": "Remote", "_buttonLeft": "Remote/Left", "_buttonRight": "Remote/Right"}}}}}},
      "children": {{"PuffLeft": {{"components": {{"ParticleSystem": {{}}}}}}, "PuffRight": {{"components": {{"ParticleSystem": {{}}}}}},
        "Remote": {{"components": {{"Canvas": {{}}}}, "children": {{
          "Left": {{"components": {{"RectTransform": {{}}, "UIButton": {{}}}}}},
          "Right": {{"components": {{"RectTransform": {{}}, "UIButton": {{}}}}}}}}}}}}}})",
                                  kSpeed)}}));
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

}  // namespace
}  // namespace Vozira
