/*
 * Runs small scenes frame by frame and checks the life of entities and components, handles,
 * searches, transforms and time. A `Probe` writes the names of its hooks into the fixture's
 * `events`; a test acts, often calls `Step`, and compares what `Take` hands over, which also
 * empties the list. Tests of move reports read a position before they act, because a move is
 * reported once until the pose is read again. The last test builds its own runtimes to show that
 * no state passes from one to the next.
 */
#include <gmock/gmock.h>

#include "core/app_local.h"
#include "engine/scene/runtime.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Events = std::vector<std::string>;

// An interface that is no component, for handles and searches. `Probe` has it as a virtual base,
// so a `static_cast` cannot lead back from it to the probe.
struct IGreeter {
  virtual ~IGreeter() = default;
  virtual int Greet() = 0;
};

/// Writes down its hooks, and runs `then` after each.
class Probe : public Component, public virtual IGreeter {
 public:
  explicit Probe(Events& events) : _events(events) {}
  int Greet() override { return 7; }

  std::function<void(std::string_view)> then;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool) override { Note("pause"); }
  void OnTransformChanged() override { Note("moved"); }
  void OnDepthChanged() override { Note("deepened"); }

  void Note(std::string_view hook) {
    // Written down before `then` runs, so a hook that throws or destroys its own entity is still
    // on the list.
    _events.push_back(name() + " " + std::string(hook));
    if (then) then(hook);
  }

  Events& _events;
};

/// Hears of every move through `OnTransformChanged` alone, as most kinds that care do.
class MoveCounter : public Component {
 public:
  int moves = 0;

 private:
  // There is no `OnDepthChanged` here, so moves along depth are counted too.
  void OnTransformChanged() override { ++moves; }
};

/// A kind that searches find by its mark, with two kinds of its own.
class Marked : public Component {
 public:
  using MarkedKind = Marked;
  static constexpr std::uint8_t kMark = 1;

 protected:
  Marked() { AddMark(kMark); }
};
class MarkedOne final : public Marked {};
class MarkedOther final : public Marked {};

class SceneTest : public testing::Test {
 protected:
  Probe& AddProbe(std::string name, Entity* parent = nullptr) {
    return Entity::Create(std::move(name), parent).AddComponent<Probe>(events);
  }
  Events Take() { return std::exchange(events, {}); }
  void Step() { runtime.Step(1.f / 60); }

  LogCapture log;
  Events events;
  // Declared last and so destroyed first, while `events` and `log` can still take what hooks may
  // write on the way out.
  Runtime runtime;
};

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, Vector3(expected)) < 1e-4f; }

TEST_F(SceneTest, HooksFollowActivationAndDestructionWaitsForTheEndOfTheFrame) {
  Entity& parent = Entity::Create("parent");
  parent.SetActive(false);
  const Handle probe = AddProbe("a", &parent);
  Step();
  // Under an inactive parent not even `OnCreate` runs; it comes with the first activation.
  EXPECT_THAT(Take(), IsEmpty());

  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a create", "a enable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a start", "a update", "a late"));

  probe->SetEnabled(false);
  runtime.SetPaused(true);
  Step();
  probe->SetEnabled(true);
  // The pause reaches the disabled probe too. Enabling works at once while paused, and the last
  // step below still updates although nothing has lifted the pause.
  EXPECT_THAT(Take(), ElementsAre("a disable", "a pause", "a enable"));

  parent.Destroy();
  parent.Destroy();
  // The entity lives on to the end of the next step and still gets its update there. Destroying it
  // twice gives one `destroy`.
  EXPECT_TRUE(probe);
  Step();
  EXPECT_THAT(Take(), ElementsAre("a update", "a late", "a disable", "a destroy"));
  EXPECT_FALSE(probe);
}

TEST_F(SceneTest, AComponentThatIsDestroyedFirstNeverStarts) {
  AddProbe("a").entity().Destroy();
  Step();
  // `start` waits for the first step, and by then the entity is marked for destruction.
  EXPECT_THAT(Take(), ElementsAre("a create", "a enable", "a disable", "a destroy"));
}

TEST_F(SceneTest, AHandleDiesWithItsEntityAlsoThroughAnInterface) {
  Probe& probe = AddProbe("a");
  const Handle<Probe> concrete = probe;
  const Handle<IGreeter> greeter = static_cast<IGreeter*>(&probe);
  EXPECT_EQ(greeter->Greet(), 7);
  EXPECT_EQ(greeter.As<Probe>(), concrete);

  probe.entity().DestroyNow();
  Step();
  // A newcomer that reuses the storage must not bring the old handles back to life.
  AddProbe("takes the freed slots");
  EXPECT_TRUE(OptionOf(greeter).isNone());
  // Reaching a virtual base means reading the object, so a dead handle must be recognised before
  // the conversion.
  EXPECT_FALSE(Handle<IGreeter>(concrete));
  EXPECT_THROW(greeter->Greet(), DeadReferenceError);
  EXPECT_THROW(*Handle<Probe>(), NullReferenceError);
}

TEST_F(SceneTest, AHookMayDestroyItsOwnEntityOrThrowAndTheFrameGoesOn) {
  Probe& quitter = AddProbe("quitter");
  Probe& thrower = AddProbe("thrower");
  AddProbe("last");
  Step();
  quitter.then = [&](auto hook) { hook == "update" ? quitter.entity().DestroyNow() : void(); };
  thrower.then = [](auto hook) { hook == "update" ? throw Exception("oops") : void(); };
  Take();
  Step();
  // The quitter goes in the middle of the frame and gets no `late`; the thrower stays enabled and
  // does.
  EXPECT_THAT(Take(), ElementsAre("quitter update", "quitter disable", "quitter destroy", "thrower update",
                                  "last update", "thrower late", "last late"));
  EXPECT_THAT(log.errors(), ElementsAre(testing::HasSubstr("oops")));
}

TEST_F(SceneTest, ASceneUnloadsLastFirstWithAllHandlesGoodAndSparesWhatIsKept) {
  Scene& scene = runtime.CreateScene("House");
  Probe& manager = AddProbe("manager");
  const Handle toy = AddProbe("toy");
  const Handle kept = AddProbe("kept");
  kept->entity().KeepAcrossScenes();
  // Runs at the manager's `destroy` too, which comes after the toy's, so handles must hold until
  // the scene's hooks are through.
  manager.then = [toy](auto) { EXPECT_TRUE(toy); };
  Entity& neverActive = manager.entity().CreateChild("never active");
  neverActive.SetActive(false);
  // This entity gets no hooks, as it is never active, but its tracker must still run what it was
  // given, and before the parent's `destroy`.
  neverActive.tracker().Track([&] { events.push_back("tracker"); });
  Step();

  scene.Unload();
  Step();
  std::erase_if(events, [](auto& event) { return !event.ends_with("destroy") && event != "tracker"; });
  EXPECT_THAT(events, ElementsAre("toy destroy", "tracker", "manager destroy"));
  EXPECT_TRUE(kept);
}

TEST_F(SceneTest, SearchesGoSelfFirstThenDepthFirst) {
  Probe& a = AddProbe("a");
  Probe& b = AddProbe("b", &a.entity());
  Probe& c = AddProbe("c", &b.entity());
  Probe& d = AddProbe("d", &a.entity());
  b.entity().SetActive(false);

  EXPECT_THAT(a.entity().GetComponentsInChildren<Probe>(), ElementsAre(&a, &d));
  EXPECT_THAT(runtime.FindComponents<IGreeter>(Inactive::Include), ElementsAre(&a, &b, &c, &d));
  // `b` is left out as inactive itself, but the way up goes on through it. `c` counts although its
  // parent is inactive.
  EXPECT_THAT(c.entity().GetComponentsInParent<Probe>(), ElementsAre(&c, &a));
  EXPECT_EQ(a.entity().Find("b/c"), &c.entity());
  EXPECT_THROW(a.entity().SetParent(&c.entity()), ArgumentError);
}

TEST_F(SceneTest, AMarkedKindIsFoundByItsMarkAndAKindOfItByItsType) {
  // `MarkedOne` inherits both the mark and the alias, yet must not count as a marked kind, or a
  // search for it by mark would find `MarkedOther` as well.
  static_assert(MarkedComponent<Marked> && MarkedComponent<const Marked> && !MarkedComponent<MarkedOne>);
  Probe& root = AddProbe("root");
  Entity& entity = root.entity();
  const auto& other = entity.AddComponent<MarkedOther>();
  Entity& child = Entity::Create("child", &entity);
  const auto& one = child.AddComponent<MarkedOne>();

  EXPECT_THAT(entity.GetComponentsInChildren<Marked>(), ElementsAre(&other, &one));
  EXPECT_THAT(entity.GetComponentsInChildren<const Marked>(), ElementsAre(&other, &one));
  // A kind of it inherits the mark, which would tell it from nothing else of the kind.
  EXPECT_EQ(entity.GetComponent<MarkedOne>(), nullptr);
  EXPECT_EQ(child.GetComponentInParent<MarkedOther>(), &other);
  EXPECT_EQ(child.GetComponent<Marked>(), &one);
  EXPECT_EQ(entity.GetComponent<Probe>(), &root);
  EXPECT_EQ(child.GetComponent<Probe>(), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseUnderAnyParent) {
  // In each scale x and y are of equal size. Otherwise a turned child could be sheared, which a
  // position, an angle and a scale cannot express.
  for (const Vector3& scale : {Vector3(2, 2, 1), Vector3(-2, 2, 1), Vector3(-1, -1, 1)}) {
    Transform& parent = Entity::Create("parent").transform();
    parent.SetLocalPosition({3, 1, 5});
    parent.SetLocalAngle(90);
    parent.SetLocalScale(scale);
    Transform& child = Entity::Create("child").transform();
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalAngle(-30);
    child.SetLocalScale({-1, 3, 1});
    const Vector3 corner = child.TransformPoint({1, 1, 0});

    child.SetParent(&parent);
    EXPECT_THAT(child.TransformPoint({1, 1, 0}), IsNear(corner));
    EXPECT_THAT(child.InverseTransformPoint(corner), IsNear(Vector3(1, 1, 0)));
    EXPECT_THAT(child.worldScale(), IsNear(Vector3(-1, 3, 1)));
    EXPECT_NEAR(child.angle(), 330, 1e-3);
  }
}

TEST_F(SceneTest, AParentScaledToZeroDoesNotSpoilItsChild) {
  Transform& parent = Entity::Create("parent").transform();
  parent.SetLocalScale({0, 2, 1});
  Transform& child = Entity::Create("child").transform();
  child.SetLocalPosition({1, 1, 0});
  child.SetParent(&parent);
  child.SetPosition({5, 4, 0});
  // Through a scale of 0 no local x leads to 5, so it keeps its 1; y is 4 / 2.
  EXPECT_THAT(child.localPosition(), IsNear(Vector3(1, 2, 0)));
  EXPECT_THAT(child.localScale(), IsNear(Vector3(1, 0.5f, 1)));
  // An eased shrink to nothing ends a hair from zero; a depth set through it would be thousands of units away.
  parent.SetLocalScale({1, 1, -1e-7f});
  child.SetPosition({5, 4, 3});
  // 3 / -1e-7 would be about -30000000, so a scale this close to zero is treated like zero and z
  // keeps its 0.
  EXPECT_THAT(child.localPosition(), IsNear(Vector3(5, 4, 0)));
}

TEST_F(SceneTest, AMoveIsReportedOnceUntilThePoseIsRead) {
  Entity& parent = Entity::Create("parent");
  const Transform& child = AddProbe("a", &parent).transform();
  child.position();
  Take();
  parent.transform().SetLocalPosition({1, 0, 0});
  parent.transform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(child.position().x, 2);
  parent.transform().SetLocalAngle(10);
  // Three moves give two reports, since the second move came before the pose was read again.
  EXPECT_THAT(Take(), ElementsAre("a moved", "a moved"));
}

TEST_F(SceneTest, AMoveAlongDepthAloneIsToldAsSuchAndAMoveAcrossAfterItStillIsTold) {
  Entity& parent = Entity::Create("parent");
  Transform& child = AddProbe("a", &parent).transform();
  child.SetLocalPosition({1, 2, 3});
  child.position();
  Take();
  parent.transform().SetDepth(5);
  parent.transform().SetDepth(6);
  // This is a world depth: under the parent's 6 it makes a local z of -5, which adds up to the 1
  // expected below.
  child.SetDepth(1);
  parent.transform().SetLocalPosition({1, 0, 6});
  EXPECT_THAT(child.position(), IsNear(Vector3(2, 2, 1)));
  // The move across is told although the pose was not read after the last report; a listener that
  // heard of depth alone would otherwise keep an outdated x and y.
  EXPECT_THAT(Take(), ElementsAre("a deepened", "a deepened", "a moved"));
  // Turned only about z, or not at all, depth stays depth.
  parent.transform().SetLocalAngle(90);
  child.position();
  Take();
  child.SetDepth(4);
  EXPECT_THAT(Take(), ElementsAre("a deepened"));
  // The local (1, 2) turned by 90 degrees is (-2, 1), and the parent at (1, 0) makes it (-1, 1).
  EXPECT_THAT(child.position(), IsNear(Vector3(-1, 1, 4)));
  // Tilted towards the view, a parent's space turns depth into a move across.
  parent.transform().SetLocalEulerAngles({0, 30, 0});
  child.position();
  Take();
  child.SetDepth(2);
  EXPECT_THAT(Take(), ElementsAre("a moved"));
}

TEST_F(SceneTest, WhatHearsOfMovesIsToldOfEachKindUntilItIsGone) {
  Entity& entity = Entity::Create("a");
  MoveCounter& counter = entity.AddComponent<MoveCounter>();
  entity.AddComponent<Probe>(events);
  const Handle removed = entity.AddComponent<MoveCounter>();
  entity.transform().position();
  Take();
  entity.transform().SetDepth(2);
  entity.transform().position();
  entity.transform().SetLocalPosition({1, 0, 2});
  // One for the depth and one for the move across. The probe has a hook for either and hears each
  // move through one of them.
  EXPECT_EQ(counter.moves, 2);
  EXPECT_EQ(removed->moves, 2);
  EXPECT_THAT(Take(), ElementsAre("a deepened", "a moved"));
  // Under the sanitizers, one still told after it has gone is read after it was freed.
  removed->Destroy();
  Step();
  Take();
  entity.transform().position();
  entity.transform().SetLocalPosition({2, 0, 2});
  EXPECT_EQ(counter.moves, 3);
  EXPECT_THAT(Take(), ElementsAre("a moved"));
}

TEST_F(SceneTest, AMoveAlongDepthLeavesTheWorldPoseAsAFreshOneWorksItOut) {
  // Turned, scaled and mirrored on the way down, so that every axis of every level counts.
  const auto build = [](float parentDepth) {
    Entity& parent = Entity::Create("parent");
    parent.transform().SetLocalPosition({0.3f, -1.7f, parentDepth});
    parent.transform().SetLocalAngle(33);
    parent.transform().SetLocalScale({2, -0.7f, 1});
    Entity& middle = Entity::Create("middle", &parent);
    middle.transform().SetLocalPosition({1.1f, 0.4f, -0.3f});
    middle.transform().SetLocalAngle(-71);
    middle.transform().SetLocalScale({0.6f, 1.3f, 1});
    Entity& child = Entity::Create("child", &middle);
    child.transform().SetLocalPosition({-0.9f, 2.2f, 0.7f});
    child.transform().SetLocalAngle(12);
    return &child.transform();
  };
  Transform& moved = *build(1);
  // Has the matrices worked out before the depth changes, so that those act on a settled pose.
  moved.localToWorld();
  moved.parent()->parent()->SetDepth(4.25f);
  moved.parent()->SetDepth(3.5f);
  // The fresh chain is given the local depths that `SetDepth` arrived at, since the middle's 3.5
  // was a world depth.
  const Transform& fresh = *build(moved.parent()->parent()->localPosition().z);
  Transform& freshMiddle = *fresh.parent();
  freshMiddle.SetLocalPosition(moved.parent()->localPosition());
  // Compared exactly, not by nearness, so the depth change must round just as a full calculation
  // does.
  EXPECT_EQ(moved.localToWorld(), fresh.localToWorld());
  EXPECT_EQ(moved.parent()->localToWorld(), freshMiddle.localToWorld());
}

TEST_F(SceneTest, OnlyRealTimeCountsAHitchOrAPause) {
  Time::SetTimeScale(0.5f);
  runtime.Step(2);
  runtime.PassRealTime(10);
  // 2 + 10 seconds. The clocks below see the step cut to `kMaxDeltaTime`, and scaled time takes
  // half of that.
  EXPECT_FLOAT_EQ(Time::realtime(), 12);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), Time::kMaxDeltaTime);
  EXPECT_FLOAT_EQ(Time::time(), Time::kMaxDeltaTime / 2);
  EXPECT_FLOAT_EQ(Time::fixedTime(), 0.16f);
}

TEST(RuntimeTest, ASecondRunFindsNothingOfTheFirst) {
  struct Counter : System {
    Counter() { RunAt(Phase::PhysicsStep); }
    void Run(Phase) override { ++steps; }
    int steps = 0;
  };
  Handle<Entity> earlier;
  for (int run = 0; run < 2; ++run) {
    Runtime runtime;
    // The argument is evaluated first, so the second runtime already has an entity when the handle
    // from the first is tested.
    EXPECT_FALSE(std::exchange(earlier, Entity::Create("a")));
    // Using the counter here creates it before the step. The increment leaves a 1, which the
    // second run would find if it outlived its runtime.
    EXPECT_EQ(Use<Counter>().steps + AppLocal<int>()++, 0);
    runtime.Step(0.05f);
    EXPECT_EQ(Use<Counter>().steps, 2);
  }
}

}  // namespace
}  // namespace Engine
