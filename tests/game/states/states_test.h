#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/states/toggle_clickable.h"
#include "support/snap_test.h"

namespace Vozira {

/// A house with the sprites "art#a" to "art#d", each 1 by 1, and a "peg" that snaps by type A.
class StatesTest : public SnapTest {
 protected:
  static constexpr std::string_view kHook = R"("SnapperHolder": {"_snapTypes": ["A", "B"]})";

  StatesTest() {
    const std::string sprite = R"({"page": 0, "rect": [0, 0, 100, 100], "pivot": [0.5, 0.5], "pixelsPerUnit": 100})";
    AddFile("art.sheet", FormatText(R"({{"pages": [{{"file": "art.png", "size": [100, 100]}}],
      "sprites": {{"a": {}, "b": {}, "c": {}, "d": {}}}}})",
                                    sprite, sprite, sprite, sprite));
    AddThing("peg", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
  }

  /// The properties of a thing with a toggle and those states.
  static std::string ToggleWith(std::string_view states, std::string_view otherProperties = "") {
    return FormatText(R"({{"ToggleClickable": {{}}, "ObjectStateController": {{"_states": [{}]}}{}{}}})", states,
                      otherProperties.empty() ? "" : ", ", otherProperties);
  }

  /// A state of that kind, which applies `met` when the requirement is met, and else `unmet`.
  static std::string State(std::string_view kind, std::string_view met, std::string_view unmet,
                           std::string_view fields = "",
                           std::string_view requirement = R"("IsToggleableEnabledRequirement")") {
    return FormatText(R"({{"type": "{}", "_requirements": [{{"_stateRequirements": [{}], "_stateSettings": {}}}],
      "_defaultState": {}{}{}}})",
                      kind, requirement, met, unmet, fields.empty() ? "" : ", ", fields);
  }

  /// A state that notes "yes" or "no" at every test.
  static std::string Reporter(std::string_view requirement) {
    return State("RunTriggerActionsState", R"({"_actionsOnStart": [{"type": "Note", "text": "yes"}]})",
                 R"({"_actionsOnStart": [{"type": "Note", "text": "no"}]})", "", requirement);
  }

  static std::vector<std::string> TakeNotes() { return std::exchange(notes(), {}); }

  void Switch(bool on, std::string_view name = "lamp") {
    static_cast<void>(PropertyOf<ToggleClickable>(name).ChangeStateTo(on, commonArgs(), false));
  }

  static void SnapInto(ObjectInit& holder, ObjectInit& thing) {
    ASSERT_TRUE(
        TrySnap(Deref(holder.GetProperty<ICustomSnapperHolder>()), Deref(thing.GetProperty<ICustomSnapper>()), false));
  }

  template <class T = SpriteRenderer>
  T& Part(std::string_view name = "lamp") const {
    return Object(name).entity().RequireComponent<T>();
  }

  std::string SaveText() const { return resolver().CreateSaveFiles().mainSave.WriteToJson(); }
};

}  // namespace Vozira
