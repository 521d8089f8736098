#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/serialized_interactable.h"
#include "reactive/subject2.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// Marks a state of an animator, and tells of it. What happened before anybody listened is told to each who begins to.
class AnimationStateEffects final : public StateBehaviour {
 public:
  void Describe(Fields& fields) override;
  const std::string& uniqueId() const { return _uniqueId; }

  void SubscribeToOnEnter(const ITracker& tracker, const std::function<void()>& action) {
    _onEnter.Subscribe(tracker, action);
  }
  void SubscribeToOnUpdate(const ITracker& tracker, const std::function<void()>& action) {
    _onUpdate.Subscribe(tracker, action);
  }
  void SubscribeToOnExit(const ITracker& tracker, const std::function<void()>& action) {
    _onExit.Subscribe(tracker, action);
  }

  void OnStateEnter(Animator&) override { _onEnter.Push(); }
  void OnStateUpdate(Animator&) override { _onUpdate.Push(); }
  void OnStateExit(Animator&) override { _onExit.Push(); }

 private:
  /// A stream that remembers an event from before its first subscriber.
  class PatientEvent {
   public:
    void Push();
    void Subscribe(const ITracker& tracker, const std::function<void()>& action);

   private:
    Option<Subject2<>> _stream;
    bool _wasMissed = false;
  };

  std::string _uniqueId;
  PatientEvent _onEnter;
  PatientEvent _onUpdate;
  PatientEvent _onExit;
};

/// Runs actions as its object's animator enters, stays in and leaves marked states, and shows a look for the last one
/// that it has entered.
class AnimatorEffects final : public ISerializedInteractable, public IUpdatable {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  void Update() override { _stateToggle.Update(); }

 private:
  /// What goes with one marked state.
  struct Entry {
    void Describe(Fields& fields);

    std::string stateId;    ///< The mark's id.
    std::string stateName;  ///< The look.
    TriggeredActionsWithTarget onEnterState;
    TriggeredActionsWithTarget onExitState;
    TriggeredActionsWithTarget onUpdateState;
  };

  void Bind(const Entry& entry, AnimationStateEffects& mark);
  void Run(const TriggeredActionsWithTarget& actions) const;

  Handle<Animator> _animator;
  std::vector<Entry> _animationStateEffects;
  StateToggleString _stateToggle;

  bool _initialized = false;
};

}  // namespace Vozira
