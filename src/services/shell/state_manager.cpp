/*
 * Swaps the app's states and passes hooks to the current one. A swap runs Destroy on the old
 * state, then SetParent and Start on the new one, and only then publishes it.
 */
#include "services/shell/state_manager.h"

#include "core/errors.h"
#include "core/log.h"

namespace Brimvale {

void StateContainer::SetState(State newState) {
  Forward(&GameStateBase::Destroy);
  newState->SetParent(*this);
  newState->Start();
  currentState.Set(Some(std::move(newState)));
}

void StateContainer::Forward(void (GameStateBase::*hook)()) const {
  // The local copy shares ownership, so a state outlives its hook even if the hook replaces it.
  if (const Option<State> state = GetState()) std::invoke(hook, *state);
}

void StateManager::SetState(State state, std::string_view debugName) {
  const GameStateBase& next = Deref(state.get());
  Log::Info(FormatText("StateManager state changed to {0}, debugName={1}.", ShortTypeName(typeid(next)), debugName));
  m_Container.SetState(std::move(state));
}

void StateManager::OnFocus(bool hasFocus) {
  if (!hasFocus) m_Container.AutoSave();
}

void StateManager::OnPause(bool isPaused) {
  if (isPaused) m_Container.AutoSave();
}

}  // namespace Brimvale
