#pragma once

#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "core/ordered_map.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"

namespace Quillkit {

template <class K, class V>
class ReactiveDict;

/// The reading side of a dictionary whose entries can be followed. A shared handle.
template <class K, class V>
class IReactiveDictVal {
 public:
  using Entry = std::pair<K, V>;

  IRxObservable2<Entry> onAdded() const { return _state->onAdded; }
  IRxObservable2<Entry> onRemoved() const { return _state->onRemoved; }

  /// Follows the key through any number of additions and removals, also if it has no value yet.
  IRxVal<Option<V>> Get(const K& key) const { return _state->cells[key]; }

  /// A snapshot.
  std::vector<Entry> values() const {
    std::vector<Entry> entries;
    for (const auto& [key, cell] : _state->cells) {
      if (const Option<V> value = cell.value()) entries.emplace_back(key, *value);
    }
    return entries;
  }

  /// A dictionary that follows this one until `tracker` is disposed. For each entry, `onAdd` gives the entries to set
  /// and `onRemove` the keys to remove.
  template <class OnAdd, class OnRemove, class Mapped = std::ranges::range_value_t<MappedType<OnAdd, Entry>>,
            class K2 = std::remove_const_t<typename Mapped::first_type>, class V2 = typename Mapped::second_type>
  IReactiveDictVal<K2, V2> Map(const ITracker& tracker, OnAdd onAdd, OnRemove onRemove) const {
    const ReactiveDict<K2, V2> result;
    const auto add = [result, onAdd](const Entry& entry) {
      for (const auto& [key, value] : onAdd(entry)) result.Set(key, value);
    };
    onAdded().Subscribe(tracker, add);
    onRemoved().Subscribe(tracker, [result, onRemove](const Entry& entry) {
      for (const auto& key : onRemove(entry)) result.Remove(key);
    });
    for (const Entry& entry : values()) add(entry);
    return result;
  }

 protected:
  struct State {
    OrderedMap<K, RxRef<Option<V>>> cells;  ///< One for each key ever used.
    Subject2<Entry> onAdded;
    Subject2<Entry> onRemoved;
  };

  IReactiveDictVal() = default;

  /// By value, so that the state outlives a call in which a handler destroys this handle.
  std::shared_ptr<State> state() const { return _state; }

 private:
  std::shared_ptr<State> _state = std::make_shared<State>();
};

/// Makes a new, empty reactive dictionary, and is its writing side. Copies are the same dictionary.
template <class K, class V>
class ReactiveDict : public IReactiveDictVal<K, V> {
 public:
  /// Replacing a value reports the old entry's removal, then the change of the key's cell, then the addition.
  void Set(K key, V value) const {
    const auto state = this->state();
    const auto& cell = state->cells[key];
    const Option<V> old = cell.value();
    if (old == Some(value)) return;
    if (old) state->onRemoved.Push({key, *old});
    cell.Set(Some(value));
    state->onAdded.Push({std::move(key), std::move(value)});
  }

  /// The key's cell is emptied before the removal is reported.
  void Remove(K key) const {
    const auto state = this->state();
    const auto* cell = state->cells.Find(key);
    const Option<V> old = cell ? cell->value() : None;
    if (!old) return;
    cell->Set(None);
    state->onRemoved.Push({std::move(key), *old});
  }
};

}  // namespace Quillkit
