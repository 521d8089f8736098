// Actions that put objects into a snapper holder, or work on those that are in it.
#pragma once

#include <string>
#include <vector>

#include "game/actions/spawn_actions.h"
#include "game/objects/spawning.h"

namespace Vozira {

class SnapperHolderForwarder;

/// Spawns an object beside a holder and snaps it in, as a release over the holder would. If that fails, it falls.
/// A holder that is full and keeps what it has gets nothing.
class SpawnObjectAndSnap final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;
  void Initialize(IAudioManager& audio) override { _atLimit.Initialize(audio); }
  const TriggeredActions* AnswerAtItsLimit(const ActionRun& run) const override;

 private:
  Task<> PlayAction(ActionRun run) override;
  bool HasRoom(const ActionRun& run) const;

  SnapperForwarderBundleAssetRef _template;
  Handle<SnapperHolderForwarder> _target;
  Vector3 _offset{0, 0, 0};
  AtLimitAnswer _atLimit;
};

/// Snaps the first active object at or below a transform into a holder, in the same way. One that is in it stays.
class SnapToSnapperHolder final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<Transform> _snapperParent;
  Handle<SnapperHolderForwarder> _target;
};

/// Lets everything in a holder fall out.
class UnsnapFromHolder final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<SnapperHolderForwarder> _snapperHolder;
};

/// Adds and then removes blocker ids on everything in a holder. An object keeps its ids when it leaves.
class EnableDisablePropertiesInSnappedObjects final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<SnapperHolderForwarder> _snapperHolder;
  std::vector<std::string> _disableDraggingTags;
  std::vector<std::string> _enableDraggingTags;
  std::vector<std::string> _disableInteractionsTags;
  std::vector<std::string> _enableInteractionsTags;
};

}  // namespace Vozira
