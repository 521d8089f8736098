#pragma once

#include <memory>

#include "engine/async/task.h"

namespace Engine {

/// Lets a number of tasks through at a time, first come, first served.
class Semaphore {
  struct State;

 public:
  /// A place, held until the permit is destroyed or reset, and so also given back when its task is dropped.
  using Permit = std::shared_ptr<void>;

  explicit Semaphore(int places = 1);

  int freePlaces() const;
  /// Does not yield when a place is free and nobody waits; otherwise resumes at an update.
  Task<Permit> Acquire() const { return Acquire(_state); }

 private:
  static Task<Permit> Acquire(std::shared_ptr<State> state);

  std::shared_ptr<State> _state;
};

}  // namespace Engine
