/*
 * Links coroutines that await one another into chains, and decides when each is resumed, freed or
 * has its failure reported. Suspend runs at every real wait and at the end, which is where a
 * postponed drop takes effect. Finish then resumes the awaiter or frees a detached coroutine.
 */
#include "engine/async/task.h"

#include "core/errors.h"
#include "core/log.h"

namespace Engine {
namespace TaskDetail {

void ThrowNoResult() { throw InvalidStateError("Asked for the result of a task that has none yet."); }

PromiseBase::~PromiseBase() {
  if (_awaiter) _awaiter->_awaited = nullptr;
  if (_awaited) _awaited->_awaiter = nullptr;
  ReportFailure();
}

// A running frame cannot be destroyed. If A awaits B and is dropped while B runs, B remembers A
// and drops it when B next suspends.
void PromiseBase::Drop() {
  for (PromiseBase* link = this; link; link = link->_awaited) {
    if (link->_isRunning) {
      link->_dropAtNextWait = this;
      return;
    }
  }
  _self.destroy();
}

void PromiseBase::ExpectNoAwaiter() {
  _expectsAwaiter = false;
  ReportFailure();
}

void PromiseBase::DetachOnto(Lifetime& lifetime) {
  if (isDone()) return _self.destroy();
  _isDetached = true;
  lifetime.Bind(*this);
}

void PromiseBase::Join(PromiseBase& awaiter) {
  if (_awaiter) {
    // Suspend has already marked the awaiter as not running, but this throw resumes it.
    awaiter._isRunning = true;
    throw InvalidStateError("A task can have only one awaiter; share its result through a CompletionSource.");
  }
  _awaiter = &awaiter;
  awaiter._awaited = this;
}

bool PromiseBase::Suspend() {
  _isRunning = false;
  PromiseBase* head = std::exchange(_dropAtNextWait, nullptr);
  // This may free the current object, so only the local is used afterwards.
  if (head) head->Drop();
  return !head;
}

std::coroutine_handle<> PromiseBase::Finish() {
  if (!Suspend()) return std::noop_coroutine();
  if (PromiseBase* awaiter = std::exchange(_awaiter, nullptr)) return awaiter->_self;
  if (_isDetached) {
    _self.destroy();
  } else if (!_expectsAwaiter) {
    ReportFailure();
  }
  return std::noop_coroutine();
}

void PromiseBase::RethrowFailure() {
  if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
}

void PromiseBase::ReportFailure() {
  if (!_failure) return;
  Log::Guard([this] {
    try {
      RethrowFailure();
    } catch (const TaskCancelled&) {
    }
  });
}

}  // namespace TaskDetail

void TaskSlot::Start(Lifetime& lifetime, Task<> task) {
  if (task._promise) task._promise->ExpectNoAwaiter();
  _task = std::move(task);
  lifetime.Bind(*this);
}

void TaskSlot::Cancel() {
  Unlink();
  _task = {};
}

}  // namespace Engine
