// The entries of a `TimedInteractable`, and the steps that lead from one to the next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/states/time_rules.h"
#include "game/states/timed_surface.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// What is shown at certain times: a look, and items on surfaces.
class TimedEntry {
 public:
  void Describe(Fields& fields);
  void Initialize(ObjectInit& owner);

  const std::string& devTitle() const { return _devTitle; }
  const std::vector<SurfaceToSpawnItemsOn>& surfaces() const { return _surfacesToSpawnItemsOn; }
  /// It is enabled, and all its rules pass.
  bool PassesTimeCheck(LocalTime now) const;
  int minSecondsToCheck() const;

  /// Shows it as it was when the game was saved. The items come back through their own records.
  void Restore();
  const TriggeredActions& actionsFor(bool enabled) const { return enabled ? _onEnable : _onDisable; }
  void ApplyStateToggle(bool enabled);
  void SpawnItems() const;
  void ClearItems() const;

 private:
  static std::vector<std::unique_ptr<IFrequency>> AlwaysOnly() {
    std::vector<std::unique_ptr<IFrequency>> rules;
    rules.push_back(IFrequency::Always());
    return rules;
  }

  std::string _devTitle;
  bool _enabled = true;
  std::vector<std::unique_ptr<IFrequency>> _whenToApply = AlwaysOnly();
  StateToggleBool _effectsToApply;
  TriggeredActions _onEnable;
  TriggeredActions _onDisable;
  std::vector<SurfaceToSpawnItemsOn> _surfacesToSpawnItemsOn;

  Handle<ObjectInit> _owner;
};

/// A change of what is shown. Either entry is null for a time at which none passes.
struct TimedSwitch {
  std::shared_ptr<TimedEntry> previous;
  std::shared_ptr<TimedEntry> next;
  const PostLoadInitCommonArgs& commonArgs;
};

/// One step of a switch: `ClearOldItems`, `SpawnNewItems`, `SetStateToggle`, `RunEntryTriggerActions` or
/// `RunTriggeredActions`. One whose entry is missing does nothing.
class SwitchAnimationStep {
 public:
  static void RegisterKinds(TypeRegistry& types);

  virtual ~SwitchAnimationStep() = default;

  virtual void Describe(Fields& fields);
  virtual void Initialize(const ObjectInit&) {}
  const std::string& devComment() const { return _devComment; }
  /// The next step starts when the task ends.
  virtual Task<> Run(const TimedSwitch& change) const = 0;

 private:
  std::string _devComment;
};

}  // namespace Vozira
