#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// What the back key does while something is open.
class BackEntity {
 public:
  explicit BackEntity(std::function<void()> action = {}) : m_Action(std::move(action)) {}

  void DoBack() const {
    if (m_Action) m_Action();
  }

 private:
  std::function<void()> m_Action;
};

/// Gives the back key to whatever registered last, or else opens the exit dialog.
class BackManager final : public InstanceSceneBehaviour<BackManager> {
 public:
  using Entry = std::shared_ptr<BackEntity>;

  /// The entry stays, also after the key, until its owner unregisters it.
  Entry Register(Entry entry) { return m_Entities.emplace_back(std::move(entry)); }
  /// Gives null, to store over the caller's reference.
  Entry Unregister(const Entry& entry);
  void UnregisterAll() { m_Entities.clear(); }

  void OnUpdate() override;

 private:
  std::vector<Entry> m_Entities;
};

}  // namespace Brimvale
