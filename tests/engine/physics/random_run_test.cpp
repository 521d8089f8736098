/*
 * Runs a crowd of overlapping entities through random creation, change and destruction, much of it
 * from inside trigger, tween and destroy callbacks, and checks that the contacts still add up.
 * Meddler acts and holds the books, while a Witness on each entity writes its enters and exits
 * there and may set off the next act. Wander tasks move things between acts and are counted while
 * they live. The test stops the meddling, compares the books with a brute-force count, then
 * unloads the scene and expects everything closed.
 */
#include <gmock/gmock.h>

#include <map>

#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/physics/physics.h"
#include "engine/tweening/tween.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

constexpr int kFrames = 600;
constexpr int kActsPerFrame = 6;
constexpr std::size_t kCrowd = 30;
constexpr float kYardRadius = 2;
/// How many of a hundred callbacks meddle in turn. Low enough for the chain to die out.
constexpr int kMeddlingPercent = 15;

/// Does random things to a crowd of overlapping entities, also from inside their callbacks, and keeps the books.
class Meddler {
 public:
  void Act();
  void MaybeAct() {
    if (Random::Range(0, 100) < kMeddlingPercent) Act();
  }
  void Stop() { _hasStopped = true; }

  /// By the serials of the listener and the other collider: 1 between an enter and its exit.
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> open;
  int enters = 0;
  int runningTasks = 0;

 private:
  void Create();
  void Change(Entity& entity);
  // Needs a crowd that is not empty and whose handles are live. Act sees to both: it drops the
  // dead ones first and changes things only once the crowd is full.
  Entity& Pick() { return *_crowd[Random::Range(0, static_cast<int>(_crowd.size()))]; }

  // Handles, because callbacks may destroy an entity at a moment when this list still names it.
  std::vector<Handle<Entity>> _crowd;
  bool _hasStopped = false;
};

/// Books the contacts of its entity.
class Witness final : public TriggerListener {
 public:
  explicit Witness(Meddler& meddler) : _meddler(meddler) {}

  void OnTriggerEnter(Collider& other) override {
    ++_meddler.enters;
    Book(other, 1);
  }
  void OnTriggerExit(Collider& other) override { Book(other, 0); }
  void OnDestroy() override { _meddler.MaybeAct(); }

 private:
  void Book(const Collider& other, int isOpen) {
    // A pair not seen before starts at 0, so its first enter passes. A second enter in a row would
    // swap 1 for 1, and an exit without an enter 0 for 0, and either fails here.
    EXPECT_NE(std::exchange(_meddler.open[{serial(), other.serial()}], isOpen), isOpen);
    _meddler.MaybeAct();
  }

  Meddler& _meddler;
};

Vector3 RandomPlace() { return {Random::InsideUnitCircle() * kYardRadius, 0}; }

Task<> Wander(Meddler* meddler, Handle<Entity> entity) {
  ++meddler->runningTasks;
  // The loop below never ends by itself, so the count can go down only when the coroutine is
  // destroyed and its locals with it. A shared_ptr runs its deleter even when it holds null.
  const std::shared_ptr<void> onEnd(nullptr, [meddler](void*) { --meddler->runningTasks; });
  for (;;) {
    co_await Delay(Random::Range(0.f, 0.1f));
    // The task is spawned on the entity's lifetime, so it must not wake up after the entity is
    // gone.
    EXPECT_TRUE(entity);
    co_await TweenPosition(entity->transform(), RandomPlace(), Random::Range(0.f, 0.2f));
    meddler->MaybeAct();
  }
}

void Meddler::Act() {
  // Callbacks keep booking after Stop, but they no longer change anything.
  if (_hasStopped) return;
  std::erase_if(_crowd, [](const Handle<Entity>& entity) { return !entity || entity->isDoomed(); });
  _crowd.size() < kCrowd ? Create() : Change(Pick());
}

void Meddler::Create() {
  Entity& entity = Entity::Create("Thing");
  _crowd.emplace_back(entity);
  entity.transform().SetPosition(RandomPlace());
  entity.AddComponent<Witness>(*this);
  // The polygon is dented at (0.3, 0.3), so concave shapes take part too.
  switch (Random::Range(0, 3)) {
    case 0: entity.AddComponent<BoxCollider>(); break;
    case 1: entity.AddComponent<CircleCollider>(); break;
    default: entity.AddComponent<PolygonCollider>(std::vector<Vector2>{{0, 0}, {1, 0}, {0.3f, 0.3f}, {0, 1}});
  }
}

void Meddler::Change(Entity& entity) {
  // True two times in three, so things are switched on more often than off and the yard does not
  // fall quiet.
  const bool coin = Random::Range(0, 3) > 0;
  Collider* collider = entity.GetComponent<Collider>();
  // Nine of the twelve numbers have a case of their own. The other three, a quarter of the
  // changes, move the entity.
  switch (Random::Range(0, 12)) {
    case 0: return coin ? entity.Destroy() : entity.DestroyNow();
    case 1: return entity.SetActive(coin);
    case 2: return entity.SetLayer(coin ? 0 : kContactlessLayer);
    case 3: return collider ? collider->SetEnabled(coin) : void();
    case 4: return collider ? collider->Destroy() : void(entity.AddComponent<BoxCollider>());
    case 5: return entity.SetParent(nullptr);
    case 6: {
      Entity& parent = Pick();
      // Hanging an entity below its own descendant would close a loop in the hierarchy.
      return parent.IsWithin(entity) ? void() : entity.SetParent(&parent);
    }
    case 7: return Spawn(entity.lifetime(), Wander(this, entity));
    case 8: {
      const TweenHandle tween = TweenRange(entity.lifetime(), 0.f, 1, 0.1f, [this](float) { MaybeAct(); });
      tween.OnComplete([this] { MaybeAct(); });
      return coin ? void() : tween.Complete();
    }
    default: return entity.transform().SetPosition(RandomPlace());
  }
}

/// Comes first, to outlive the entities that report to it.
struct WithMeddler {
  Meddler meddler;
};

class RandomRunTest : protected WithMeddler, public EngineTest, public testing::WithParamInterface<int> {
 protected:
  /// The contacts that should be open, found by trying every pair.
  int CountOverlaps() {
    std::vector<Collider*> colliders = runtime.FindComponents<Collider>();
    std::erase_if(colliders, [](const Collider* each) {
      return !each->isActiveAndEnabled() || each->entity().layer() == kContactlessLayer;
    });
    int count = 0;
    for (const Collider* a : colliders) {
      // Counts ordered pairs, so one overlap adds 2, just as both listeners book it. Pairs on the
      // same entity are left out.
      for (const Collider* b : colliders) count += &a->entity() != &b->entity() && a->outline().Overlaps(b->outline());
    }
    return count;
  }

  int CountOpen() const { return static_cast<int>(std::ranges::count(meddler.open | std::views::values, 1)); }
};

/// Compares the books with the shapes, right after the contacts of a physics step.
template <class Check>
Task<> AfterAPhysicsStep(Check check) {
  // Wanderers go on moving things after Stop, so books and shapes can be compared only at this
  // point of the frame.
  co_await Yield(Phase::PhysicsStep);
  check();
}

TEST_P(RandomRunTest, EveryEnterGetsOneExitAndNoWorkOutlivesItsEntity) {
  Random::Seed(GetParam());
  Scene& scene = runtime.CreateScene("Yard");
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int act = 0; act < kActsPerFrame; ++act) meddler.Act();
    Step();
  }
  meddler.Stop();
  Step(2);
  const Task<> check = AfterAPhysicsStep([this] { EXPECT_EQ(CountOpen(), CountOverlaps()); });
  Step(2);
  // Without this, a check that never got to run would pass unnoticed.
  EXPECT_TRUE(check.isDone());

  scene.Unload();
  Step();
  // Guards against a run that passes because hardly anything touched.
  EXPECT_GT(meddler.enters, kFrames);
  EXPECT_EQ(CountOpen(), 0);
  EXPECT_EQ(meddler.runningTasks, 0);
  EXPECT_THAT(log.errors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRunTest, testing::Range(0, 4));

}  // namespace
}  // namespace Engine
