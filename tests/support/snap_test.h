#pragma once

#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/surface.h"
#include "support/touch_test.h"

namespace Vozira {

/// A TouchTest with places to put things on.
class SnapTest : public TouchTest {
 public:
  /// The patch that gives a thing at that position a top, 4 wide and 0.5 high, for its `Surface` property.
  static std::string TopAt(Vector2 position) {
    return FormatText(R"({{"position": [{}, {}], "children": {{"Top": {{"layer": 8, "position": [0, 1, -0.25],
      "components": {{"PolygonCollider": {{"points": [[-2, 0], [2, 0], [2, 0.5], [-2, 0.5]]}},
                      "SurfaceForwarder": {{}}, "TriggerForwarder": {{}}}}}}}}}})",
                      position.x, position.y);
  }

  /// A scene object whose top spans y + 1 to y + 1.5.
  static std::string Table(Vector2 position, std::string_view surfaceFields = "{}") {
    return Thing(R"({"Surface": )" + std::string(surfaceFields) + "}", TopAt(position));
  }

  /// A storey's group, with a floor from y = -4.5 to -4 and the named scene objects in it.
  static SceneObjects Room(SceneObjects furniture = {}) {
    std::string members = R"("../floor")";
    for (const auto& [id, text] : furniture) members += R"(, "../)" + id + '"';
    furniture.emplace_back("floor", Thing(R"({"Surface": {}})", R"({"layer": 8, "position": [0, -4.5], "components": {
      "BoxCollider": null, "PolygonCollider": {"points": [[-9, 0], [9, 0], [9, 0.5], [-9, 0.5]]},
      "SurfaceForwarder": {}}})"));
    furniture.emplace_back(
        "storey", Thing(R"({"ObjectGroup": {"_shouldSnapToSurfaces": false, "_baseObjects": [)" + members + "]}}",
                        R"({"position": [0, 0, 50], "components": {"BoxCollider": null}})"));
    return furniture;
  }

  /// The patch that gives a thing the child "Spot" on its top edge.
  static constexpr std::string_view kSpotOnTop = R"({"children": {"Spot": {"position": [0, 1, -0.1]}}})";

  /// The properties of a thing that piles up by the snap type A. It needs `kSpotOnTop`.
  static std::string StackableWith(std::string_view otherProperties = "") {
    return DraggableWith(FormatText(R"("Snapper": {{"_snapTypes": ["A"]}}, "Stackable": {{}},
      "SnapperHolder": {{"_snapTypes": ["A"], "_snapParent": "Spot"}}{}{})",
                                    otherProperties.empty() ? "" : ", ", otherProperties));
  }

 protected:
  /// Spawns the thing and snaps it on. Throws when the carrier refuses.
  ObjectInit& SnapOnto(ObjectInit& carrier, std::string_view thing, bool isImmediately = true) {
    ObjectInit& object = SpawnThing(thing, carrier.position());
    auto& holder = Deref(carrier.GetProperty<ICustomSnapperHolder>());
    if (!TrySnap(holder, Deref(object.GetProperty<ICustomSnapper>()), isImmediately)) throw Exception("Refused.");
    return object;
  }

  /// Carries the thing there, lets go, and waits until all has come to rest.
  void Drop(ObjectInit& thing, Vector2 bottom) {
    Carry(thing, bottom);
    Lift();
    Wait(1.5f);
  }

  /// The names of what the object carries directly.
  static std::vector<std::string> LoadOf(const ObjectInit& carrier) {
    std::vector<std::string> names;
    for (const ObjectInit* member : Deref(carrier.GetObjectGroup()).GetMembers()) {
      names.push_back(member->GetObjectName());
    }
    return names;
  }
};

}  // namespace Vozira
