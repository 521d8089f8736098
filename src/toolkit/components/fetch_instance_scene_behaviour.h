#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/async/routine.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// How far a service's fetch has come. `Finished` follows `Fetched` at the next update.
enum class FetchType { NotFetched, Fetched, Finished };

/// Base of a single-instance service that fetches something when it starts, and keeps actions until that has succeeded.
template <class T>
class FetchInstanceSceneBehaviour : public InstanceSceneBehaviour<T> {
 public:
  /// Runs `action` at once if the fetch has succeeded.
  void RegisterRunAfterFetch(std::function<void()> action) {
    if (!action) return;
    if (m_Status == FetchType::NotFetched) {
      m_Delegates.push_back(std::move(action));
    } else {
      action();
    }
  }

  void OnStart() override { StartCoroutine(*this, Fetch()); }

  void OnUpdate() override {
    if (m_Status != FetchType::Fetched) return;
    m_Status = FetchType::Finished;
    OnFetched();
  }

 protected:
  /// An override sets `m_Status` to `Fetched` when its work has succeeded.
  virtual Routine Fetch() { co_yield kNextFrame; }

  /// An override does its own step first.
  virtual void OnFetched() {
    for (const auto& action : std::exchange(m_Delegates, {})) action();
  }

  FetchType m_Status = FetchType::NotFetched;

 private:
  std::vector<std::function<void()>> m_Delegates;
};

}  // namespace Brimvale
