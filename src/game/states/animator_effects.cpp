/*
 * Connects the marked states of an animator to lists of actions and to a look. Marks may report
 * events before anyone listens, so each keeps a missed event until its first subscriber comes.
 * `PostLoad` pairs entries with marks by id, and `Bind` then subscribes to the mark for as long as
 * the object's tracker lasts. From there the animator drives everything through the marks, apart
 * from the toggle of looks, which `Update` moves on.
 */
#include "game/states/animator_effects.h"

#include <map>

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/object_init.h"

namespace Vozira {

void AnimationStateEffects::PatientEvent::Push() {
  if (_stream) {
    _stream->Push();
  } else {
    // A flag and not a count: three updates missed before the first subscriber are replayed as
    // one.
    _wasMissed = true;
  }
}

void AnimationStateEffects::PatientEvent::Subscribe(const ITracker& tracker, const std::function<void()>& action) {
  if (!_stream) _stream = Subject2<>();
  _stream->Subscribe(tracker, action);
  // Comes after the subscription, so that the new action hears the missed event, still within this
  // call.
  if (_wasMissed) _stream->Push();
}

void AnimationStateEffects::Describe(Fields& fields) { fields.Add("_uniqueId", _uniqueId).NonEmpty(); }

void AnimatorEffects::Entry::Describe(Fields& fields) {
  fields.Add("_stateId", stateId).Required();
  fields.Add("_stateName", stateName);
  fields.Add("_onEnterState", onEnterState);
  fields.Add("_onExitState", onExitState);
  fields.Add("_onUpdateState", onUpdateState);
}

void AnimatorEffects::Describe(Fields& fields) {
  fields.Add("_animator", _animator).Required();
  fields.Add("_animationStateEffects", _animationStateEffects).NonEmpty();
  fields.Add("_stateToggle", _stateToggle);
}

void AnimatorEffects::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _animator->SetKeepsStateWhileInactive(true);
}

void AnimatorEffects::PostLoad(const PostLoadInitCommonArgs&) {
  // A second call would subscribe everything again, and each action would run twice.
  if (std::exchange(_initialized, true)) return;
  // Only the first entry of an id can be bound; each mark, in the animator's order, takes the one with its id.
  std::map<std::string_view, const Entry*> waiting;
  std::vector<const Entry*> unbound;
  for (const Entry& entry : _animationStateEffects) {
    if (!waiting.try_emplace(entry.stateId, &entry).second) unbound.push_back(&entry);
  }
  const std::vector<AnimationStateEffects*> marks = _animator->GetBehaviours<AnimationStateEffects>();
  for (AnimationStateEffects* mark : marks) {
    if (const auto found = waiting.find(mark->uniqueId()); found != waiting.end()) {
      Bind(*found->second, *mark);
      // A second mark with the same id finds nothing. With entries a, a, b and marks a, a, c, the
      // first a is bound to the first mark, and the second a and b are reported.
      waiting.erase(found);
    }
  }
  for (const auto& [id, entry] : waiting) unbound.push_back(entry);
  std::vector<std::string> names;
  names.reserve(marks.size());
  for (const AnimationStateEffects* each : marks) names.push_back("AnimationStateEffects+" + each->uniqueId());
  // Walks the entries and not `unbound`, so that errors come in the order in which the entries are
  // listed.
  for (const Entry& entry : _animationStateEffects) {
    if (std::ranges::count(unbound, &entry) == 0) continue;
    Log::Error(FormatText("Missing animation state with id `{0}`: `{1}`\nAll animator effects: {2}", entry.stateName,
                          entry.stateId, JoinText(names, ", ")));
  }
}

void AnimatorEffects::Bind(const Entry& entry, AnimationStateEffects& mark) {
  const ObjectInit& owner = GetInit();
  for (const TriggeredActionsWithTarget& actions : {entry.onEnterState, entry.onExitState, entry.onUpdateState}) {
    actions.Initialize(owner);
  }
  // Subscribed even without actions, because entering also changes the look. The callbacks keep a
  // reference to the entry, so the list of entries must not change after this. If the state was
  // entered before, the callback runs at once.
  mark.SubscribeToOnEnter(owner.tracker(), [this, &entry] {
    Run(entry.onEnterState);
    _stateToggle.DoTransitionManualUpdate(entry.stateName);
  });
  // A state is told of every frame that it lasts, so lists that are empty are not listened for.
  if (entry.onExitState.hasActions()) {
    mark.SubscribeToOnExit(owner.tracker(), [this, &entry] { Run(entry.onExitState); });
  }
  if (entry.onUpdateState.hasActions()) {
    mark.SubscribeToOnUpdate(owner.tracker(), [this, &entry] { Run(entry.onUpdateState); });
  }
}

void AnimatorEffects::Run(const TriggeredActionsWithTarget& actions) const {
  actions.Start(GetInit().transform(), commonArgs());
}

}  // namespace Vozira
