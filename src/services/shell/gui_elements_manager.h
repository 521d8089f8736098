#pragma once

#include <map>
#include <set>
#include <string>

#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// Knows, for each key of the lasting GUI, who wants it hidden. An element shows only while nobody does.
class GuiElementsManager final : public InstanceSceneBehaviour<GuiElementsManager> {
 public:
  /// True hides `key` on the owner's behalf, and false releases that owner's hold.
  void SetElementStatus(const std::string& key, const std::string& owner, bool permit);
  /// True when visible.
  bool GetVisualState(const std::string& key) const;
  /// Refreshes every element on an active entity. The others catch up when they are enabled.
  void Refresh();

 private:
  std::map<std::string, std::set<std::string>> m_Permissions;
};

/// Something that hears of every change of the holds.
class GuiElementBase : public Component {
 public:
  virtual void Refresh() {}
};

/// An element that is visible while neither its key nor its group's is held.
class GuiFilterElementBase : public GuiElementBase {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override { Enter(); }
  void OnEnable() override { Enter(); }
  void Refresh() override;

 protected:
  virtual void SetVisible(bool /*visible*/) {}
  /// Takes the state from which it appears.
  virtual void StartHidden() {}

 private:
  void Enter();

  std::string m_Key;
  std::string m_GroupKey;
};

}  // namespace Brimvale
