#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/namespaces.h"

namespace Brimvale {

/// Names one callback of a list, since closures cannot be compared. The default value names none.
enum class CallbackToken : std::uint64_t {};

/// A plain multicast event. A raise calls the callbacks that were there when it began, catches nothing and allocates
/// nothing; a callback may change or destroy the list.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackToken Add(Callback callback) {
    const CallbackToken token{++_lastToken};
    Editable().push_back({token, std::make_shared<Callback>(std::move(callback))});
    return token;
  }

  void Remove(CallbackToken token) {
    Entries& entries = Editable();
    const auto found = std::ranges::find(entries, token, &Entry::token);
    if (found == entries.end()) return;
    // What the callback captured may use the list as it goes, so it goes last.
    const Entry removed = std::move(*found);
    entries.erase(found);
  }

  void Clear() { _entries.reset(); }

  void Raise(Args... arguments) const {
    if (const std::shared_ptr<const Entries> snapshot = _entries) {
      for (const Entry& entry : *snapshot) (*entry.callback)(arguments...);
    }
  }

  int count() const { return _entries ? static_cast<int>(_entries->size()) : 0; }

 private:
  /// The callback is shared between snapshots, so that a mutable closure has one state.
  struct Entry {
    CallbackToken token;
    std::shared_ptr<Callback> callback;
  };
  using Entries = std::vector<Entry>;

  Entries& Editable() {
    if (_entries.use_count() != 1) _entries = std::make_shared<Entries>(_entries ? *_entries : Entries());
    return *_entries;
  }

  std::shared_ptr<Entries> _entries;
  std::uint64_t _lastToken = 0;
};

}  // namespace Brimvale
