// The callbacks that a SwayTweenManagerV2 can hold. A reset fires them like any other step.
#include <algorithm>

#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "toolkit/register.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Quillkit {
namespace {

/// Acts when its moment is crossed in the chosen direction.
class CallbackBase : public ISerializedTweenTimelineElement {
 public:
  enum class InvokeOn { Forward, Backward, Both };

  void Describe(Fields& fields) override {
    ISerializedTweenTimelineElement::Describe(fields);
    fields.Add("_invokeOn", _invokeOn);
  }

  float duration() const final { return 0; }

  // The step matters here for its direction, not for how far it goes. Backward fires when both
  // sides of the comparison are false.
  void setRelativeTimePassed(const TweenStep& step) final {
    if (_invokeOn == InvokeOn::Both || step.playingForwards == (_invokeOn == InvokeOn::Forward)) invoke();
  }

 private:
  // Reached through setRelativeTimePassed, once the direction has been checked.
  virtual void invoke() = 0;

  InvokeOn _invokeOn = InvokeOn::Forward;
};

/// Runs an action on another manager.
class TweenManagerCallback final : public CallbackBase {
 public:
  void Describe(Fields& fields) override {
    CallbackBase::Describe(fields);
    fields.Add("_manager", _manager).Required();
    fields.Add("_action", _action);
  }
  bool isValid() const override { return !!_manager; }

 private:
  // The handle is asked again here, since the manager may be gone by the time the moment comes.
  // The callback then does nothing.
  void invoke() override {
    if (_manager) _manager->run(_action);
  }

  Handle<SwayTweenManagerV2> _manager;
  SwayTweenManagerV2::Action _action{};
};

/// Switches an entity or a component.
template <class Target, void (Target::*kSwitch)(bool)>
class EnableCallback final : public CallbackBase {
 public:
  void Describe(Fields& fields) override {
    CallbackBase::Describe(fields);
    // The two uses of this template read their target from different keys, so content for an
    // entity does not fit a component.
    fields.Add(std::same_as<Target, Entity> ? "_sceneEntity" : "_behaviour", _target).Required();
    fields.Add("_state", _state);
  }
  bool isValid() const override { return !!_target; }

 private:
  // Sets the same state whichever way the timeline plays. With Both, a backward pass repeats the
  // switch and does not undo it.
  void invoke() override {
    if (_target) std::invoke(kSwitch, *_target, _state);
  }

  Handle<Target> _target;
  bool _state = false;
};

/// Acts on particle systems, in order.
class ParticleSystemBase : public CallbackBase {
 public:
  void Describe(Fields& fields) override {
    CallbackBase::Describe(fields);
    fields.Add("_particleSystems", _particleSystems).NonEmpty();
    fields.Add("_withChildren", _withChildren);
  }
  // True for an empty list too, since all_of finds nothing in it that fails.
  bool isValid() const final {
    return std::ranges::all_of(_particleSystems, [](auto& system) { return !!system; });
  }

 private:
  // Walks the list in its order, and leaves what is done with one system to the overload below.
  void invoke() final {
    for (const auto& system : _particleSystems) invoke(*system, WithChildren{_withChildren});
  }
  virtual void invoke(ParticleSystem& system, WithChildren children) = 0;

  std::vector<Handle<ParticleSystem>> _particleSystems;
  bool _withChildren = false;
};

class ParticleSystemPlay final : public ParticleSystemBase {
  void invoke(ParticleSystem& system, WithChildren children) override { system.Play(children); }
};

class ParticleSystemStop final : public ParticleSystemBase {
 public:
  enum class StopBehavior { StopEmittingAndClear, StopEmitting };

  void Describe(Fields& fields) override {
    ParticleSystemBase::Describe(fields);
    fields.Add("_stopBehavior", _stopBehavior);
  }

 private:
  void invoke(ParticleSystem& system, WithChildren children) override {
    system.Stop(children);
    if (_stopBehavior == StopBehavior::StopEmitting) return;
    // The search goes through the system's own entity and those below it, so its result is
    // filtered: without children, just the system itself is cleared, even when others are found.
    for (ParticleSystem* each : system.entity().GetComponentsInChildren<ParticleSystem>()) {
      if (each == &system || children == WithChildren::Yes) each->Clear();
    }
  }

  StopBehavior _stopBehavior = StopBehavior::StopEmitting;
};

}  // namespace

// Both forms of EnableCallback come from one template, so each is registered under a name of its
// own.
void RegisterSerializedCallbacks(TypeRegistry& types) {
  using Element = ISerializedTweenTimelineElement;
  types.Add<Element, TweenManagerCallback, ParticleSystemPlay, ParticleSystemStop>();
  types.AddAs<Element, EnableCallback<Entity, &Entity::SetActive>>("EnableSceneEntityCallback");
  types.AddAs<Element, EnableCallback<Component, &Component::SetEnabled>>("EnableBehaviourCallback");
}

}  // namespace Quillkit
