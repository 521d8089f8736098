/*
 * Checks which enter and exit events trigger listeners receive, and in what order. Add gives each
 * entity a Recorder that writes into one shared list, and Settle takes two steps and empties that
 * list, so each expectation sees just the events since the one before. Where the order of events
 * is part of the promise the tests use ElementsAre, and elsewhere UnorderedElementsAre.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/physics/physics.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Writes "A+B" when B enters A, and "A-B" when it leaves.
class Recorder final : public TriggerListener {
 public:
  explicit Recorder(std::vector<std::string>& events) : _events(events) {}

  void OnTriggerEnter(Collider& other) override {
    _events.push_back(name() + "+" + other.name());
    // Called after the event is written, so whatever the hook sets off is listed behind it.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { _events.push_back(name() + "-" + other.name()); }

  std::function<void(Collider&)> onEnter;

 private:
  std::vector<std::string>& _events;
};

/// Comes first, to outlive the entities that write to it.
struct EventLog {
  std::vector<std::string> events;
};

class TriggerTest : protected EventLog, public EngineTest {
 protected:
  template <class Shape = BoxCollider, class... Args>
  Shape& Add(std::string name, Vector2 position, Args... args) {
    Entity& entity = Entity::Create(std::move(name));
    entity.transform().SetPosition({position, 0});
    entity.AddComponent<Recorder>(events);
    return entity.AddComponent<Shape>(args...);
  }

  std::vector<std::string> Settle() {
    Step(2);
    // Hands the events over and leaves the list empty for the next call.
    return std::exchange(events, {});
  }
};

TEST_F(TriggerTest, AMoveAcrossAfterMovesInDepthIsFelt) {
  Entity& parent = Entity::Create("parent");
  Collider& a = Add("A", {0, 0});
  a.transform().SetParent(&parent.transform());
  Add("B", {0.5f, 0});
  EXPECT_THAT(Settle(), ElementsAre("A+B", "B+A"));
  // As a sort moves things, the parent and then the thing itself, with nothing read between.
  parent.transform().SetDepth(3);
  a.transform().SetDepth(-2);
  EXPECT_THAT(Settle(), IsEmpty());
  parent.transform().SetDepth(1);
  // The depth stays at 1 and just x changes. A now spans 1.5 to 2.5 against B's 0 to 1, so the
  // contact must end, even though the moves before it changed nothing but depth.
  parent.transform().SetPosition({2, 0, 1});
  EXPECT_THAT(Settle(), UnorderedElementsAre("A-B", "B-A"));
}

TEST_F(TriggerTest, BothSidesHearOfEachChangeOnce) {
  Add("A", {0, 0});
  Collider& b = Add("B", {0.5f, 0});
  b.entity().SetLayer(8);
  EXPECT_THAT(Settle(), ElementsAre("A+B", "B+A"));

  // Moved by 0.9, B starts at 0.4 on both axes, still inside A's edge at 0.5, and the depth of 40
  // must not matter. At 1.1 it starts at 0.6 and the contact ends.
  b.transform().SetPosition({0.9f, 0.9f, 40});
  EXPECT_THAT(Settle(), IsEmpty());
  b.transform().SetPosition({1.1f, 0, 0});
  EXPECT_THAT(Settle(), UnorderedElementsAre("A-B", "B-A"));
  EXPECT_THAT(Settle(), IsEmpty());
}

TEST_F(TriggerTest, SwitchingOffEndsAContactAndSwitchingOnBeginsANewOne) {
  Add("A", {0, 0});
  Collider& b = Add("B", {0, 0});
  Settle();

  // Three ways to take B out of contacts: its component, its whole entity, or its layer. All have
  // to give the same events.
  const std::function<void(bool)> switches[] = {[&](bool on) { b.SetEnabled(on); },
                                                [&](bool on) { b.entity().SetActive(on); },
                                                [&](bool on) { b.entity().SetLayer(on ? 0 : kContactlessLayer); }};
  for (const auto& set : switches) {
    set(false);
    EXPECT_THAT(Settle(), UnorderedElementsAre("A-B", "B-A"));
    set(true);
    EXPECT_THAT(Settle(), UnorderedElementsAre("A+B", "B+A"));
    set(false);
    set(true);
    // Off and on again between two steps must not cancel out: the old contact ends for both sides
    // before the new one begins.
    EXPECT_THAT(Settle(), ElementsAre("B-A", "A-B", "B+A", "A+B"));
  }
}

TEST_F(TriggerTest, ResizingAndReparentingSendNoFalseExit) {
  Collider& a = Add("A", {0, 0});
  BoxCollider& b = Add("B", {0.5f, 0});
  Settle();

  // B now spans -1 to 2 along x and still covers A. Neither change may be treated as a removal
  // followed by an insertion, which would send an exit and a new enter.
  b.SetSize({3, 3});
  b.entity().SetParent(&a.entity());
  EXPECT_THAT(Settle(), IsEmpty());
}

TEST_F(TriggerTest, ContactsFollowTheShapesAndNotTheirBoxes) {
  // The L fills 0 to 9 both ways as a box, but its arms are just 3 thick. The ball at (3.6, 3.6)
  // is 0.6 from both arms, and the bar's lower end at y = 5 is above the bottom arm, so both are
  // in the box and off the shape.
  Add<PolygonCollider>("L", {0, 0}, std::vector<Vector2>{{0, 0}, {9, 0}, {9, 3}, {3, 3}, {3, 9}, {0, 9}});
  Collider& ball = Add<CircleCollider>("Ball", {3.6f, 3.6f});
  Collider& bar = Add("Bar", {8, 8}, Vector2(0.1f, 6));
  EXPECT_THAT(Settle(), IsEmpty());

  ball.transform().SetPosition({3.4f, 5, 0});
  EXPECT_THAT(Settle(), UnorderedElementsAre("L+Ball", "Ball+L"));
  // The ball goes from touching the upright arm to lying wholly inside the L, where no edges meet.
  // The contact has to last, so no event is due.
  ball.transform().SetPosition({1.5f, 1.5f, 0});
  EXPECT_THAT(Settle(), IsEmpty()) << "wholly inside";
  bar.transform().SetPosition({6, 1.5f, 0});
  EXPECT_THAT(Settle(), UnorderedElementsAre("L+Bar", "Bar+L")) << "crossing, with no corner inside";
}

TEST_F(TriggerTest, ContactsAreTheOverlapsOfThingsThatKeepMovingTurnBackAndJump) {
  // Each moves along x at its own speed, from a crawl to more than its width in a step, turns back now and then, and
  // the fastest jump back to the start: whatever the world remembers of where each was going, a contact is there
  // exactly while the two shapes overlap.
  constexpr int kCount = 8;
  std::vector<Collider*> movers;
  for (int i = 0; i < kCount; ++i) movers.push_back(&Add(std::string(1, char('A' + i)), {i * 0.7f, i % 3 * 0.3f}));
  std::set<std::string> open;
  for (int step = 0; step < 120; ++step) {
    for (int i = 0; i < kCount; ++i) {
      const float speed = 0.02f + 0.12f * static_cast<float>(i);
      // A turns back every 5 rounds and H every 12, so the movers keep falling out of step with
      // each other.
      const float direction = (step / (5 + i)) % 2 == 0 ? 1 : -1;
      Vector3 place = movers[i]->transform().position() + Vector3(speed * direction, 0, 0);
      if (i >= kCount - 2 && step % 17 == 16) place.x = 0;
      movers[i]->transform().SetPosition(place);
    }
    for (const std::string& event : Settle()) {
      // Relies on names of one letter: "A+B" has the listener at 0, the sign at 1 and the other
      // collider at 2.
      const std::string pair{event[0], event[2]};
      if (event[1] == '+') {
        // An enter must open a pair that was closed, and an exit must close one that was open, so
        // doubled events fail even if the final set is right.
        EXPECT_TRUE(open.insert(pair).second) << event << " at step " << step;
      } else {
        EXPECT_EQ(open.erase(pair), 1u) << event << " at step " << step;
      }
    }
    std::set<std::string> overlapping;
    for (const Collider* a : movers) {
      for (const Collider* b : movers) {
        if (a == b) continue;
        const bool overlaps =
            a->serial() < b->serial() ? a->outline().Overlaps(b->outline()) : b->outline().Overlaps(a->outline());
        if (overlaps) overlapping.insert({a->name()[0], b->name()[0]});
      }
    }
    // Stops at the first difference, since a wrong set would carry over into the rounds after it.
    ASSERT_EQ(open, overlapping) << "at step " << step;
  }
}

TEST_F(TriggerTest, ADestroyedColliderSendsItsExitsAtOnce) {
  Add("A", {0, 0});
  Collider& b = Add("B", {0, 0});
  Settle();

  b.entity().SetActive(false);
  b.entity().DestroyNow();
  // Reads the list directly, because Settle would step first and so hide exits that come late.
  EXPECT_THAT(events, UnorderedElementsAre("A-B", "B-A"));
}

TEST_F(TriggerTest, ASideThatIsDestroyedBeforeItsEnterGetsNoExit) {
  // A hears of the contact first and destroys B from inside its callback. B has had no enter by
  // then, so it must not write an exit either, while A, which did enter, gets its own.
  Add("A", {0, 0}).entity().RequireComponent<Recorder>().onEnter = [](Collider& other) { other.entity().DestroyNow(); };
  Add("B", {0, 0});
  EXPECT_THAT(Settle(), ElementsAre("A+B", "A-B"));
}

}  // namespace
}  // namespace Engine
