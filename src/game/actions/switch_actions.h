// Actions that show and hide parts of the scene. Nothing that they switch is saved.
#pragma once

#include <vector>

#include "game/actions/triggered_action.h"

namespace Engine {
class Collider;
}

namespace Vozira {

class SurfaceForwarder;

/// Switches some things off, and then others on.
class EnablerDisablerAction final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  /// Things that are switched the same way.
  struct Group {
    void SetEnabled(bool enabled) const;
    const Entity* First() const;

    std::vector<Handle<Entity>> objects;
    std::vector<Handle<SurfaceForwarder>> surfaces;
    std::vector<Handle<Component>> components;
  };

  /// What a run switches.
  struct Objects {
    void Describe(Fields& fields);

    Group enable;
    Group disable;
  };

  Task<> PlayAction(ActionRun run) override;

  Objects _objects;
};

/// Changes between two looks at each run. While it waits for the new look, none of its colliders can be tapped.
/// It keeps its own state, so it must not stand in the lists of a toggle.
class ToggleInteraction final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

  bool IsTouched() const { return _isTouched; }

 private:
  /// The colliders of each look.
  struct Colliders {
    void Describe(Fields& fields);

    std::vector<Handle<Collider>> defaultColliders;
    std::vector<Handle<Collider>> afterTapColliders;
  };

  Task<> PlayAction(ActionRun run) override;

  std::vector<Handle<Entity>> _initialEnabled;
  std::vector<Handle<Entity>> _onTapEnabled;
  float _delay = 0;  ///< Seconds of game time, which an immediate run waits too.
  Colliders _colliders;
  bool _isTouched = false;
};

}  // namespace Vozira
