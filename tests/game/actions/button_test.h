#pragma once

#include "game/states/clickable.h"
#include "support/snap_test.h"

namespace Vozira {

/// A room with a scene object "button", whose list is under test and ends with the note "done".
class ButtonTest : public SnapTest {
 protected:
  ButtonTest() { AddThing("cup", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "HandHeld": {})")); }

  /// `props` are entities beside the room's, for the actions to point at.
  void LoadButton(std::string_view actions, SceneObjects furniture = {}, const SceneObjects& props = {}) {
    furniture.emplace_back(
        "button",
        Thing(FormatText(R"({{"Clickable": {{"actions": [{}, {{"type": "Note", "text": "done"}}]}}}})", actions),
              R"({"position": [-6, 2]})"));
    SceneObjects objects = Room(furniture);
    objects.insert(objects.end(), props.begin(), props.end());
    Load(objects);
  }

  void Click(bool isImmediate = false) {
    static_cast<void>(PropertyOf<Clickable>("button").InvokeAction(commonArgs(), {.isImmediate = isImmediate}));
  }

  Entity& Named(std::string_view path) const { return Deref(Object("button").entity().parent()->Find(path)); }
};

}  // namespace Vozira
