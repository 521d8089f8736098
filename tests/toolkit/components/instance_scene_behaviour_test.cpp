/*
 * Checks how scene behaviours are found through their type, how actions wait for a fetch, and
 * which neighbours the Run methods reach. Names and story strings record who was called and in
 * what order.
 */
#include <gmock/gmock.h>

#include "support/engine_test.h"
#include "toolkit/components/fetch_instance_scene_behaviour.h"
#include "toolkit/components/singleton.h"

namespace Brimvale {
namespace {

using InstanceSceneBehaviourTest = EngineTest;

struct Idle : FetchInstanceSceneBehaviour<Idle> {};

// Needs one further frame before it reports Fetched; Idle never gets there, so actions registered
// with it stay waiting.
struct Fetcher : FetchInstanceSceneBehaviour<Fetcher> {
  Routine Fetch() override {
    co_yield kNextFrame;
    m_Status = FetchType::Fetched;
  }
};

TEST_F(InstanceSceneBehaviourTest, TheNewestIsTheInstanceUntilAnyIsDestroyed) {
  EXPECT_THROW(Idle::Instance()->name(), NullReferenceError);
  Entity& first = Entity::Create("First");
  first.AddComponent<Idle>();
  Entity::Create("Second").AddComponent<Idle>();
  EXPECT_EQ(Idle::Instance()->name(), "Second");
  EXPECT_FALSE(Fetcher::Instance());
  // The destroyed one is the older, not the current instance, yet the instance is cleared and
  // "Second" doesn't take its place.
  first.DestroyNow();
  EXPECT_FALSE(Idle::Instance());
}

TEST_F(InstanceSceneBehaviourTest, WaitingActionsRunOnceInTheFrameAfterTheFetch) {
  Entity& entity = Entity::Create("Services");
  entity.AddComponent<Idle>().RegisterRunAfterFetch([] { ADD_FAILURE(); });
  Fetcher& fetcher = entity.AddComponent<Fetcher>();
  std::string story;
  fetcher.RegisterRunAfterFetch([&] { story += "early "; });
  fetcher.RegisterRunAfterFetch(nullptr);
  Step(2);
  // The fetch is done by now, so this action runs inside the call, ahead of "early", which waits
  // for the following frame. The null action before it is accepted.
  fetcher.RegisterRunAfterFetch([&] { story += "late "; });
  Step(3);
  EXPECT_EQ(story, "late early ");
}

TEST_F(InstanceSceneBehaviourTest, TheRunnersReachTheComponentsAround) {
  Entity& parent = Entity::Create("P");
  Entity& self = parent.CreateChild("S");
  Entity& hidden = self.CreateChild("H");
  hidden.SetActive(false);
  for (Entity* entity : {&parent, &hidden, &self.CreateChild("C")}) entity->AddComponent<Idle>();
  Idle& idle = self.AddComponent<Idle>();
  std::string names;
  const auto note = [&](Idle& found) { names += found.name(); };
  idle.Run<Idle>(note);
  idle.RunChilds<Idle>(note);
  idle.RunParent<Idle>(note);
  idle.RunChildsObjectScope<Idle, Fetcher>(note);
  // One string for each call: only RunChildsObjectScope reaches the inactive H, and RunParent
  // notes S twice before P.
  EXPECT_EQ(names, std::string("S") + "SC" + "SSP" + "SHC");
}

TEST(SingletonTest, ItEndsWithTheApp) {
  struct Counter : Singleton<Counter> {
    int count = 0;
  };
  ++Counter::Instance().count;
  EXPECT_EQ(Counter::Instance().count, 1);
  // Drops the counter, so the next Instance() makes a new one starting at 0.
  ResetAppLocals();
  EXPECT_EQ(Counter::Instance().count, 0);
}

}  // namespace
}  // namespace Brimvale
