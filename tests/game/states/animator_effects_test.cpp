/*
 * Loads a bird that is switched off, with effects bound to animation states by id, then switches
 * it on and triggers a transition, and reads from the notes which lists of effects ran.
 */
#include "game/states/animator_effects.h"

#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using AnimatorEffectsTest = GameTest;

TEST_F(AnimatorEffectsTest, RunsTheListsOfMarkedStatesAlsoOnAnObjectThatWasOffAtFirst) {
  Load({{"bird", Thing(R"({"AnimatorEffects": {"_animator": ".", "_animationStateEffects": [
      {"_stateId": "song", "_onEnterState": [{"type": "Note", "text": "enter"}],
       "_onUpdateState": [{"type": "Note", "text": "stay", "seconds": 0.6}],
       "_onExitState": [{"type": "Note", "text": "exit"}]},
      {"_stateId": "song", "_stateName": "Twin"}]}})",
                       R"({"active": false, "components": {"Animator": {"controller": {"type": "AnimatorController",
      "parameters": {"Hush": "Trigger"}, "transitions": [{"from": "Sing", "to": "Rest", "when": "Hush"}],
      "states": {"Sing": {"behaviours": [{"type": "AnimationStateEffects", "_uniqueId": "song"}]},
                 "Rest": {"behaviours": [{"type": "AnimationStateEffects", "_uniqueId": "song"}]}}}}}})")}});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Missing animation state with id `Twin`: `song`")));
  // Nothing may have been noted before this, since the bird was loaded inactive.
  Object("bird").entity().SetActive(true);
  Wait(1);
  Object("bird").entity().RequireComponent<Animator>().SetTrigger("Hush");
  Wait(1);
  // Sing and Rest bear the same id. The change between them notes the exit but no second enter,
  // and the stay list runs again in Rest.
  EXPECT_THAT(notes(), ElementsAre("enter", "stay", "exit", "stay"));
}

}  // namespace
}  // namespace Vozira
