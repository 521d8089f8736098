#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/system.h"
#include "toolkit/tween/tween_manager.h"

namespace Quillkit {

/// Advances the playing managers, each at its point of the frame and in the order in which they began.
class TweenManagerRunner final : public System {
 public:
  TweenManagerRunner();

  void add(std::shared_ptr<TweenManager> manager);
  void remove(const std::shared_ptr<TweenManager>& manager);
  void Run(Phase phase) override;

 private:
  using Managers = std::vector<std::shared_ptr<TweenManager>>;

  /// The managers of one TweenTime. While they run, changes wait for the end of the run.
  struct Tweens {
    Managers current;
    Managers toAdd;
    Managers toRemove;
    bool running = false;
  };

  Tweens& lookupSet(TweenTime time) { return _sets[static_cast<std::size_t>(time)]; }
  void RunOn(TweenTime time, float deltaTime);
  /// False when the manager is to be dropped.
  static bool Advance(TweenManager& manager, float deltaTime);

  std::array<Tweens, 5> _sets;
};

}  // namespace Quillkit
