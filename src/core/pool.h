#pragma once

#include <string>
#include <vector>

#include "core/app_local.h"

namespace Brimvale {

/// An empty container, borrowed for a scope together with the room that earlier borrowers grew it to.
template <class Container>
class Pooled {
 public:
  Pooled() {
    std::vector<Container>& idle = AppLocal<Pool>().idle;
    if (idle.empty()) return;
    _container = std::move(idle.back());
    idle.pop_back();
  }

  Pooled(const Pooled&) = delete;
  Pooled& operator=(const Pooled&) = delete;

  ~Pooled() {
    _container.clear();
    Pool* pool = FindAppLocal<Pool>();
    if (pool && pool->idle.size() < kMaxIdle) pool->idle.push_back(std::move(_container));
  }

  Container& operator*() { return _container; }
  Container* operator->() { return &_container; }

 private:
  static constexpr std::size_t kMaxIdle = 10000;

  /// The containers that nobody has borrowed.
  struct Pool {
    std::vector<Container> idle;
  };

  Container _container;
};

/// Lends strings to build text in.
struct StringBuilderPool {
  static Pooled<std::string> Get() { return {}; }
};

/// Lends vectors to use as stacks.
template <class T>
struct StackPool {
  static Pooled<std::vector<T>> Get() { return {}; }
};

}  // namespace Brimvale
