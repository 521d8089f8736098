/*
 * Holds what a timed entry can do, and the steps that carry the display from one entry to the
 * next. A switch hands every step the same pair of entries, and the step picks the one it works
 * on, if there is one. Steps that run actions either let the next step begin at once or hold it
 * back until the actions end. After a load, `Restore` is used in place of the steps. An entry must
 * be initialized before that, since its owner supplies the arguments and the tracker.
 */
#include "game/states/timed_entry.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

// Longer than `kRarely`, so a disabled entry never sets the pace for the others.
constexpr int kDisabledCheckSeconds = 9999999;

// If awaited, the task lasts as long as the actions and holds back the next step. Otherwise the
// actions are left to run by themselves, and nothing waits for them.
Task<> RunList(const TriggeredActions& actions, const TimedSwitch& change, bool isAwaited) {
  if (isAwaited) return WithoutResult(actions.InvokeAction(change.commonArgs));
  actions.Start(change.commonArgs);
  return {};
}

/// Empties the surfaces of the entry that goes.
class ClearOldItems final : public SwitchAnimationStep {
 public:
  Task<> Run(const TimedSwitch& change) const override {
    // Content should place this step before `SpawnNewItems` when both entries use one surface:
    // clearing takes off whatever lies there, new items included.
    if (change.previous) change.previous->ClearItems();
    return {};
  }
};

/// Fills the surfaces of the entry that comes.
class SpawnNewItems final : public SwitchAnimationStep {
 public:
  Task<> Run(const TimedSwitch& change) const override {
    if (change.next) change.next->SpawnItems();
    return {};
  }
};

/// A step that switches something of one of the two entries on or off.
class EntryStep : public SwitchAnimationStep {
 public:
  void Describe(Fields& fields) override {
    SwitchAnimationStep::Describe(fields);
    fields.Add("_value", _value);
    fields.Add("_useNewEntry", _useNewEntry);
  }

 protected:
  bool value() const { return _value; }
  // Without `_useNewEntry` this is the entry that goes. With `_value` left out too, a step
  // switches the old entry off.
  TimedEntry* EntryOf(const TimedSwitch& change) const { return (_useNewEntry ? change.next : change.previous).get(); }

 private:
  bool _value = false;
  bool _useNewEntry = false;
};

/// Starts the transition of an entry's look.
class SetStateToggle final : public EntryStep {
 public:
  Task<> Run(const TimedSwitch& change) const override {
    if (TimedEntry* entry = EntryOf(change)) entry->ApplyStateToggle(value());
    return {};
  }
};

/// Runs an entry's actions for being switched on or off.
class RunEntryTriggerActions final : public EntryStep {
 public:
  void Describe(Fields& fields) override {
    EntryStep::Describe(fields);
    fields.Add("_isNonSkippable", _isNonSkippable);
  }
  Task<> Run(const TimedSwitch& change) const override {
    const TimedEntry* entry = EntryOf(change);
    // The value alone picks the list, `_onEnable` for true and `_onDisable` for false, whichever
    // of the two entries it is.
    return entry ? RunList(entry->actionsFor(value()), change, _isNonSkippable) : Task<>();
  }

 private:
  bool _isNonSkippable = false;
};

/// Runs actions of its own.
class RunTriggeredActions final : public SwitchAnimationStep {
 public:
  void Describe(Fields& fields) override {
    SwitchAnimationStep::Describe(fields);
    fields.Add("_isNonSkippable", _isNonSkippable);
    fields.Add("_actions", _actions);
  }
  // These actions belong to the step itself, so no entry readies them.
  void Initialize(const ObjectInit& owner) override { _actions.Initialize(owner); }
  Task<> Run(const TimedSwitch& change) const override { return RunList(_actions, change, _isNonSkippable); }

 private:
  bool _isNonSkippable = false;
  TriggeredActions _actions;
};

}  // namespace

void TimedEntry::Describe(Fields& fields) {
  fields.Add("_devTitle", _devTitle);
  fields.Add("_enabled", _enabled);
  fields.Add("_whenToApply", _whenToApply);
  fields.Add("_effectsToApply", _effectsToApply);
  fields.Add("_onEnable", _onEnable);
  fields.Add("_onDisable", _onDisable);
  fields.Add("_surfacesToSpawnItemsOn", _surfacesToSpawnItemsOn);
}

void TimedEntry::Initialize(ObjectInit& owner) {
  _owner = owner;
  _onEnable.Initialize(owner);
  _onDisable.Initialize(owner);
}

bool TimedEntry::PassesTimeCheck(LocalTime now) const {
  // Rules narrow each other: `WeekOfDay` for Sunday with `Minute` 30 passes at half past each hour
  // on Sundays. An empty list always passes.
  return _enabled && std::ranges::all_of(_whenToApply, [now](const auto& rule) { return Deref(rule).Check(now); });
}

int TimedEntry::minSecondsToCheck() const {
  if (!_enabled) return kDisabledCheckSeconds;
  int seconds = IFrequency::kRarely;
  // The most impatient rule sets the pace: periods of 20 and 300 give 20.
  for (const auto& rule : _whenToApply) seconds = std::min(seconds, Deref(rule).checkEveryXSeconds());
  return seconds;
}

void TimedEntry::Restore() {
  for (const SurfaceToSpawnItemsOn& surface : surfaces()) surface.EnableFromSave();
  // The entry was already on when the game was saved, so its actions run as immediate and its look
  // changes without a transition.
  _onEnable.Start(_owner->commonArgs(), {.isImmediate = true});
  _effectsToApply.SetInstant(true);
}

void TimedEntry::ApplyStateToggle(bool enabled) {
  // A switch may outlive the object. The handle is then empty, there is no tracker for a
  // transition, and the look is left alone.
  if (_owner) _effectsToApply.DoTransition(enabled, _owner->tracker());
}

void TimedEntry::SpawnItems() const {
  for (const SurfaceToSpawnItemsOn& surface : surfaces()) surface.SpawnItems();
}

void TimedEntry::ClearItems() const {
  for (const SurfaceToSpawnItemsOn& surface : surfaces()) surface.ClearItems();
}

void SwitchAnimationStep::Describe(Fields& fields) { fields.Add("_devComment", _devComment); }

void SwitchAnimationStep::RegisterKinds(TypeRegistry& types) {
  types.Add<SwitchAnimationStep, ClearOldItems, SpawnNewItems, SetStateToggle, RunEntryTriggerActions,
            RunTriggeredActions>();
}

}  // namespace Vozira
