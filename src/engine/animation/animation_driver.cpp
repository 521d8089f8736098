/*
 * Keeps the animation drivers that have something to play in a list, gives each a turn per frame,
 * and hands the clip events they passed to the listeners on their entity.
 */
#include "engine/animation/animation_driver.h"

#include <utility>

#include "core/log.h"
#include "engine/scene/entity.h"
#include "engine/scene/game_time.h"
#include "engine/scene/system.h"

namespace Engine {

/// Gives the drivers that are awake their turn.
class AnimationSystem final : public System {
 public:
  AnimationSystem() { RunAt(Phase::Animators); }

  void Add(AnimationDriver& driver) { _awake.PushBack(driver); }

  void Run(Phase) override {
    // The list is emptied first, so a driver that wakes again after its turn waits for the next
    // run.
    IntrusiveList<AnimationDriver> due;
    _awake.MoveAllTo(due);
    while (AnimationDriver* driver = due.PopFront()) {
      Log::Guard([driver] {
        if (driver->isActiveAndEnabled() && driver->Advance(Time::deltaTime())) driver->Wake();
      });
    }
  }

 private:
  IntrusiveList<AnimationDriver> _awake;
};

void AnimationDriver::Wake() {
  if (isActiveAndEnabled() && !isLinked()) Use<AnimationSystem>().Add(*this);
}

void AnimationDriver::SendPassedEvents() {
  // Taken out first, so a listener that makes the driver play on adds to a fresh list.
  for (const std::string& event : std::exchange(_passedEvents, {})) {
    for (IAnimationEventListener* listener : entity().GetComponents<IAnimationEventListener>()) {
      if (!lifetime().hasEnded()) Log::Guard([&] { listener->OnAnimationEvent(event); });
    }
  }
}

}  // namespace Engine
