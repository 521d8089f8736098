/*
 * Runs lists of actions without a button and checks their order, waiting, refusals, failures and
 * lifetime, then does the same for a clickable part built on them. A list is read from JSON and
 * started with InvokeAction, whose task tells whether it ran, or with Start, which returns nothing
 * to wait for. Actions leave notes in a shared list, where a text ending in "!" comes from an
 * immediate run. Action types are registered in the constructor, before a list can name them.
 */
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/tweening/tween.h"
#include "game/actions/clickable_part.h"
#include "game/actions/triggered_action_exts.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Notes where it takes place, and in which colour.
class NoteTarget final : public TriggeredActionWithTarget {
  // No coroutine: it writes its note at once and returns an empty task, so the list has nothing to
  // wait for. The note holds the x of the target and whether the run brought a colour.
  Task<> PlayAction(ActionRun run) override {
    GameTest::notes().push_back(FormatText("{} {}", run.target->position().x, run.colorOverride.isSome()));
    return {};
  }
};

/// Shrinks its target for a second, and waits for that.
class Shrink final : public TriggeredActionWithTarget {
  Task<> PlayAction(ActionRun run) override { co_await TweenLocalScale(run.target->transform(), Vector3(0), 1); }
};

/// Cannot stand in a list with a target.
class PlainOnly final : public TriggeredAction {
 public:
  // Read by the loader, which then throws for this action in a list with a target.
  static constexpr bool kPlainListOnly = true;

 private:
  Task<> PlayAction(ActionRun) override { return {}; }
};

class TriggeredActionsTest : public GameTest {
 protected:
  TriggeredActionsTest() {
    AddActions<NoteTarget, Shrink, PlainOnly>(types());
    // The x of 3 is what NoteTarget writes for the lamp.
    Load({{"lamp", Thing("{}", R"({"position": [3, 0]})")}});
  }

  template <class List = TriggeredActions>
  static List Read(std::string_view json) {
    // Parses with the loader's own rules, so an action that does not fit the kind of list throws
    // ContentError here.
    return StoredValue::Parse(json).As<List>();
  }

  static constexpr std::string_view kSlowThenQuick =
      R"([{"type": "Note", "text": "slow", "seconds": 1}, {"type": "Note", "text": "quick"}])";
};

TEST_F(TriggeredActionsTest, AListWaitsForEachActionAndRefusesASecondRunMeanwhile) {
  const TriggeredActions list = Read(kSlowThenQuick);
  Task<bool> first = list.InvokeAction(commonArgs());
  Wait(0.5f);

  // The answer is there at once: a refused run does not wait for the first to end. Being immediate
  // does not help either.
  EXPECT_FALSE(list.InvokeAction(commonArgs()).TakeResult());
  EXPECT_FALSE(list.InvokeAction(commonArgs(), {.isImmediate = true}).TakeResult());
  // This option lets the run start beside the first, at 0.5 s. Its "slow" therefore comes at 1.5
  // s, after the check at 1.1 s and before the one at 1.6 s.
  list.Start(commonArgs(), {.needToWaitForPreviousRunToRunAgain = false});
  EXPECT_THAT(notes(), IsEmpty());
  Wait(0.6f);

  EXPECT_TRUE(first.TakeResult());
  EXPECT_FALSE(list.isPlaying());
  EXPECT_THAT(notes(), ElementsAre("slow", "quick"));
  Wait(0.5f);
  EXPECT_THAT(notes(), ElementsAre("slow", "quick", "slow", "quick"));
  // An empty list reports that it did not run.
  EXPECT_FALSE(Read("[]").InvokeAction(commonArgs()).TakeResult());
}

TEST_F(TriggeredActionsTest, NeitherASkippableActionNorAnImmediateRunIsWaitedFor) {
  const TriggeredActions skippable = Read(R"([{"type": "Note", "text": "slow", "seconds": 1, "_isNonSkippable": false},
                                              {"type": "Note", "text": "quick"}])");
  // True with no time passed, although "slow" needs a second. Its note still arrives during the
  // wait, after "quick".
  EXPECT_TRUE(skippable.InvokeAction(commonArgs()).TakeResult());
  Wait(1.1f);

  const auto shrinking = Read<TriggeredActionsWithTarget>(R"(["Shrink", {"type": "Note", "text": "next"}])");
  EXPECT_TRUE(shrinking.InvokeAction(Object("lamp").transform(), commonArgs(), {.isImmediate = true}).TakeResult());
  EXPECT_THAT(notes(), ElementsAre("quick", "slow", "next!"));
  Wait(1.1f);
  // The shrinking was started by the immediate run, which did not wait for it.
  EXPECT_EQ(Object("lamp").transform().localScale(), Vector3(0)) << "the effect went on by itself";
}

TEST_F(TriggeredActionsTest, AFailureIsLoggedAndTheNextActionRuns) {
  const auto list = Read<TriggeredActionsWithTarget>(
      R"(["NoteTarget", {"type": "Note", "text": "oops", "fails": true}, {"type": "Note", "text": "last"}])");
  // The failing note is the second action, hence number 1. The gap is filled with the path of the
  // target, or with a remark if there is none.
  const std::string message = "Exception while running 1th action Note! {}See next error message for stack trace.";

  EXPECT_TRUE(list.InvokeAction(Object("lamp").transform(), commonArgs()).TakeResult());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(FormatText(message, "object: House/lamp."), HasSubstr("oops")));
  // A point is no object, so the message has none to name, but NoteTarget still gets its position.
  list.Start(Vector3(5), commonArgs(), {.colorOverride = Color::kRed});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(FormatText(message, "No object was passed to log. "), HasSubstr("oops")));
  list.Start(Vector3(7), commonArgs(), {.isImmediate = true});
  // An immediate run logs the failure itself without the line that names the action.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("oops")));

  // The failing note writes nothing, and the action after it runs each time.
  EXPECT_THAT(notes(), ElementsAre("3 False", "last", "5 True", "last", "7 False", "last!"));
}

TEST_F(TriggeredActionsTest, ARunOutlivesItsListAndItsObjectButNotItsScene) {
  // The list is a temporary and is gone at the end of this statement, so the run must keep alive
  // whatever it still needs.
  Read<TriggeredActionsWithTarget>(R"(["Shrink", {"type": "Note", "text": "after", "seconds": 0.1}])")
      .Start(Object("lamp").transform(), commonArgs());
  Step();
  // Ends the shrinking early. "after" is there 0.3 s later, though the full second of the tween
  // has not passed.
  Spawning::Destroy(Object("lamp"));
  Wait(0.3f);
  EXPECT_THAT(notes(), ElementsAre("after"));

  Read(kSlowThenQuick).Start(commonArgs());
  // Unloading the scene stops the run for good: neither "slow" nor "quick" turns up in the two
  // seconds that follow.
  Unload();
  Wait(2);
  EXPECT_THAT(notes(), ElementsAre("after"));
}

TEST_F(TriggeredActionsTest, TheLoaderRefusesAnActionInTheWrongKindOfList) {
  EXPECT_TRUE(Read(R"(["PlainOnly"])").hasActions());
  EXPECT_THROW(Read<TriggeredActionsWithTarget>(R"(["PlainOnly"])"), ContentError);
  EXPECT_THROW(Read(R"(["NoteTarget"])"), ContentError);
  EXPECT_THROW(Read("[null]"), ContentError);
}

TEST_F(TriggeredActionsTest, ListsAreAlikeByTheirLengthsAlone) {
  const auto two = Read<TriggeredActionsWithTarget>(R"(["Note", "Note"])");
  const auto three = Read<TriggeredActionsWithTarget>(R"(["Shrink", "Shrink", "Shrink"])");

  // The kinds of action differ and do not count. The comparison depends on its direction: two
  // equals three, three does not equal two, and an empty list on the right counts as equal.
  EXPECT_TRUE(two.Equals(three));
  EXPECT_FALSE(three.Equals(two));
  EXPECT_TRUE(three.Equals({}));
}

TEST(TriggeredActionExtsTest, OnlyTheFieldsOfAColourSettingsModeCount) {
  using testing::StartsWith;
  using TriggeredActionExts::GetDiff;
  ParticleColor random(Color::kRed);
  random.mode = ParticleColor::Mode::RandomColor;
  random.colorMin = Color::kBlue;

  EXPECT_EQ(TriggeredActionExts::DeepCopy(random), ParticleColor(Color::kRed));
  // Red and blue differ as well, but with unlike modes just the mode is reported.
  EXPECT_THAT(GetDiff(random, Color::kBlue), ElementsAre("mode: RandomColor -> Color"));
  // Both sides hold a pair of colours and so share a mode, which makes the lower and the upper
  // colour the fields to compare.
  EXPECT_THAT(GetDiff({Color::kRed, Color::kBlue}, {Color::kBlue, Color::kRed}),
              ElementsAre(StartsWith("colorMin: "), StartsWith("colorMax: ")));
}

class ClickablePartTest : public GameTest {
 protected:
  // The blocked actions are pasted in as JSON; "null" stands for having none.
  std::shared_ptr<ClickablePartInit> LoadButton(std::string_view blockedActions) {
    Load({{"radio", Thing("{}", R"({"children": {"Button": {"components": {
      "CircleCollider": {"enabled": false}, "BoxCollider": {}, "ClickablePart": {
        "_clickActions": {"type": "Clickable", "actions": [{"type": "Note", "text": "play", "seconds": 1}]},
        "_maybeBlockedClickActions": )" +
                                    std::string(blockedActions) + "}}}}}")}});
    auto part = std::make_shared<ClickablePartInit>(
        Deref(Object("radio").entity().GetComponentInChildren<ClickablePart>()), Object("radio"));
    // Bound to the managers and not to the part, so the notes still come after the radio and the
    // part are gone.
    part->onClick().Subscribe(managers().tracker(), [] { notes().emplace_back("click"); });
    part->onFinish().Subscribe(managers().tracker(), [] { notes().emplace_back("finish"); });
    return part;
  }
};

TEST_F(ClickablePartTest, AClickRefusesAnotherAndEndsEvenIfItsObjectIsGone) {
  auto part = LoadButton("null");
  // The circle comes first but is disabled, so the enabled box is chosen.
  EXPECT_EQ(part->GetCollider(), part->backing().entity().GetComponent<BoxCollider>());
  // Without blocked actions a blocked part runs its ordinary ones, which is why "play" is noted.
  part->SetBlocked(true);

  part->Start(commonArgs(), false);
  EXPECT_FALSE(part->InvokeAction(commonArgs(), false).TakeResult());
  Spawning::Destroy(Object("radio"));
  // Gives up the test's own hold on the part in the middle of its run. "finish" must be reported
  // even so.
  part.reset();
  Wait(1.1f);

  EXPECT_THAT(notes(), ElementsAre("click", "play", "finish"));
}

TEST_F(ClickablePartTest, ABlockedPartRunsItsBlockedActionsToTheirEnd) {
  const auto part = LoadButton(R"([{"type": "Note", "text": "rattle", "seconds": 1}])");
  part->SetBlocked(true);
  part->Start(commonArgs(), false);
  // The list was chosen when the click began, so unblocking now does not cut "rattle" short or
  // switch to "play".
  part->SetBlocked(false);

  EXPECT_FALSE(part->canBeClickedAndNoActionsArePlaying());
  Wait(1.1f);
  // Finished at once in spite of the one-second note, as the run is immediate; "play!" stands
  // between its "click" and "finish".
  EXPECT_TRUE(part->InvokeAction(commonArgs(), true).TakeResult());

  EXPECT_THAT(notes(), ElementsAre("click", "rattle", "finish", "click", "play!", "finish"));
}

}  // namespace
}  // namespace Vozira
