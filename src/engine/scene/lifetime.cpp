#include "engine/scene/lifetime.h"

#include <deque>
#include <vector>

#include "core/log.h"

namespace Engine {
namespace {

/// The memory that tokens look at. It is never freed, so a token stays safe to test after the app has stopped.
struct Slots {
  std::deque<std::uint64_t> all;
  std::vector<std::uint64_t*> free;
  std::uint64_t lastSerial = 0;
};

Slots& TheSlots() {
  static Slots& slots = *new Slots;
  return slots;
}

}  // namespace

Lifetime::Lifetime() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) {
    _token._slot = &slots.all.emplace_back();
  } else {
    _token._slot = slots.free.back();
    slots.free.pop_back();
  }
  *_token._slot = _token._serial = ++slots.lastSerial;
}

Lifetime::~Lifetime() { Expire(); }

DisposableTracker& Lifetime::tracker() {
  if (!_tracker) _tracker = std::make_unique<DisposableTracker>();
  return *_tracker;
}

void Lifetime::Bind(LifetimeBound& work) {
  if (_hasEnded) {
    work.Unlink();
    work.OnLifetimeEnded();
  } else {
    _work.PushBack(work);
  }
}

void Lifetime::End() {
  _hasEnded = true;
  while (LifetimeBound* work = _work.PopFront()) work->OnLifetimeEnded();
  if (_tracker) Log::Guard([this] { _tracker->Dispose(); });
}

void Lifetime::Expire() {
  End();
  if (!_token.isAlive()) return;
  *_token._slot = 0;
  TheSlots().free.push_back(_token._slot);
}

}  // namespace Engine
