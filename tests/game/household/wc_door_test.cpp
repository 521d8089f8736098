/*
 * Checks that the sign of a WC follows who is inside, even when that doll stands on something
 * else. The fixture loads one WC whose child `Floor` is a surface; the test puts a box on that
 * surface and a doll on the box. The sign changes only when the door is asked for its clickable
 * parts, so that call has to come after the snapping.
 */
#include "game/household/wc_door.h"

#include "game/household/register.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/surface.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

/// Stands for a doll: the WC asks only whether something is one.
class Visitor final : public ISerializedInteractable, public ICharacter {
 public:
  Option<ResolvedInteractions> ResolveLeftHandHold(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveRightHandHold(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveHead(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveWholeCharacter(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveBody(const TriggerEvaluation&) override { return None; }
  void HoldInHand(IHandHeld&, bool, bool) override {}
  void TryDropItem(IHandHeld&) override {}
};

// `Floor` has a holder and an id of its own, `wc_floor`, so the test can fetch its surface apart
// from the WC, whose `_surfaces` names the same child.
constexpr std::string_view kWC = R"({
  "components": {"BoxCollider": {"size": [2, 3]}, "TriggerForwarder": {},
    "InteractableObjectHolder": {"_interactableObject": {"type": "WCDoor", "_surfaces": ["Floor"],
      "_door": {"_doors": ["Leaf"]}, "_redSign": "Red", "_greenSign": "Green"}}},
  "children": {
    "Leaf": {"components": {"BoxCollider": {}, "ClickablePartDoor": {"_clickActions": {"type": "Clickable"}}}},
    "Red": {}, "Green": {},
    "Floor": {"components": {"BoxCollider": {}, "TriggerForwarder": {}, "SurfaceForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "wc_floor", "_interactableObject": {"type": "CustomInteractable",
        "_properties": {"Surface": {"_cachedCollider": "."}}}}}}}})";

class WCDoorTest : public TouchTest {
 protected:
  WCDoorTest() {
    RegisterHousehold(types());
    types().Add<ISerializedInteractable, Visitor>();
    AddThing("doll", DraggableWith(R"("Visitor": {})"));
    AddThing("box", DraggableWith(R"("Surface": {"_cachedCollider": "."})"));
    Load({{"wc", std::string(kWC)}});
  }

  WCDoorInit& wc() const { return dynamic_cast<WCDoorInit&>(Object("wc")); }
  // True only if red is shown and green is hidden. The results of `find` are dereferenced
  // unchecked, so both children must keep these names.
  bool IsRed() const {
    const auto children = Object("wc").entity().children();
    return (*std::ranges::find(children, "Red", &Entity::name))->activeSelf() &&
           !(*std::ranges::find(children, "Green", &Entity::name))->activeSelf();
  }
};

TEST_F(WCDoorTest, TheSignTurnsRedWhenTheDoorIsTouchedWithADollInsideEvenOnSomethingElse) {
  EXPECT_FALSE(IsRed());
  ObjectInit& box = SpawnThing("box");
  Deref(Object("wc_floor").GetProperty<ISurface>()).SnapSomethingToIt(box, true);
  // The doll is on the box, so looking only at what lies directly on the floor would miss it.
  Deref(box.GetProperty<ISurface>()).SnapSomethingToIt(SpawnThing("doll"), true);
  EXPECT_FALSE(IsRed());
  wc().GetActiveClickableParts();
  EXPECT_TRUE(IsRed());
  // The door is not touched again after this, so the red sign has to outlast the restart by
  // itself.
  Restart();
  EXPECT_TRUE(IsRed());
}

}  // namespace
}  // namespace Vozira
