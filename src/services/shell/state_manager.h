#pragma once

#include <memory>
#include <string_view>

#include "engine/async/completion_source.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

class StateContainer;

/// A state of the whole app.
class GameStateBase {
 public:
  virtual ~GameStateBase() = default;

  void SetParent(StateContainer& container) { m_Parent = &container; }

  virtual void Start() {}
  virtual void Destroy() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnBack() {}
  virtual void AutoSave() {}

 protected:
  StateContainer* m_Parent = nullptr;
};

/// Holds at most one state.
class StateContainer {
 public:
  using State = std::shared_ptr<GameStateBase>;

  /// Ends the current state, even if it is the same one. Observers see the new one once it has started.
  void SetState(State newState);
  Option<State> GetState() const { return currentState.value(); }
  void Update() const { Forward(&GameStateBase::Update); }
  void FixedUpdate() const { Forward(&GameStateBase::FixedUpdate); }
  void AutoSave() const { Forward(&GameStateBase::AutoSave); }

  AsyncValue<Option<State>> currentState;

 private:
  void Forward(void (GameStateBase::*hook)()) const;
};

/// Updates the current state, and has it save itself whenever the app may be about to end.
class StateManager final : public InstanceSceneBehaviour<StateManager> {
 public:
  using State = StateContainer::State;

  void SetState(State state, std::string_view debugName);
  Option<State> GetState() const { return m_Container.GetState(); }
  const AsyncValue<Option<State>>& currentStateRx() const { return m_Container.currentState; }

  void OnUpdate() override { m_Container.Update(); }
  void OnFocus(bool hasFocus) override;
  void OnPause(bool isPaused) override;
  void OnQuit() override { m_Container.AutoSave(); }

 private:
  StateContainer m_Container;
};

}  // namespace Brimvale
