/*
 * Gives each acquiring task a ticket in its own coroutine frame and lets the front one through
 * once a place is free.
 */
#include "engine/async/semaphore.h"

#include "engine/async/waits.h"

namespace Engine {

struct Semaphore::State {
  struct Ticket : ListNode<Ticket> {};

  int freePlaces = 0;
  IntrusiveList<Ticket> queue;
};

Semaphore::Semaphore(int places) : _state(std::make_shared<State>()) { _state->freePlaces = places; }

int Semaphore::freePlaces() const { return _state->freePlaces; }

Task<Semaphore::Permit> Semaphore::Acquire(std::shared_ptr<State> state) {
  State::Ticket ticket;
  state->queue.PushBack(ticket);
  while (state->queue.front() != &ticket || state->freePlaces == 0) co_await Yield();
  --state->freePlaces;
  // The deleter holds the state, so a permit can outlive its Semaphore.
  co_return Permit(state.get(), [state](void*) { ++state->freePlaces; });
}

}  // namespace Engine
