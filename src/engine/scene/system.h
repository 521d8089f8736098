#pragma once

#include <cstddef>
#include <memory>

#include "engine/scene/phase.h"

namespace Engine {

/// A module of the engine: one object for the running app, made by the first `Use<T>()`. Systems outlive all entities
/// and all work, and are destroyed in the reverse order of their making.
class System {
 public:
  System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;
  virtual ~System() = default;

  /// Called at each phase that the system asked for. An exception is logged.
  virtual void Run(Phase) {}

 protected:
  /// Call it from the constructor. Systems of one phase run in the order in which they asked.
  void RunAt(Phase phase);
};

namespace SystemDetail {

/// A small number for each system type.
std::size_t NextSystemId();
System& UseSystem(std::size_t id, std::unique_ptr<System> (*make)());

}  // namespace SystemDetail

/// The running app's T.
template <std::derived_from<System> T>
T& Use() {
  static const std::size_t id = SystemDetail::NextSystemId();
  return static_cast<T&>(
      SystemDetail::UseSystem(id, []() -> std::unique_ptr<System> { return std::make_unique<T>(); }));
}

}  // namespace Engine
