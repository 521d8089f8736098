#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/tweening/tween_handle.h"
#include "game/actions/clickable_part.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/object_init.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

/// Makes a thing a racing snail: how long it takes from start to finish, and how it crawls there.
class Snail final : public ISerializedInteractable, public IBoundFor {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;

  float GetRaceDuration() const { return _raceDuration; }
  Ease GetCurve() const { return _raceEase; }
  Transform& moveRoot() const { return *_moveRoot; }
  /// It crawls, off to `finish` in the world.
  void StartRacing(Vector2 finish);
  void StopRacing();
  Vector2 WayStillToGo() const override;

 private:
  float _raceDuration = 0;  ///< Seconds.
  Ease _raceEase = Ease::Linear;
  Handle<Transform> _moveRoot;
  Handle<Animator> _animator;
  AssetRef<AudioContainer> _runningSound;
  LazySound _sound;
  Option<Vector2> _finish;  ///< While it races.
};

/// A track with lanes for snails and a gate with a button. Opening the gate sends every waiting snail off; the first
/// to arrive closes it and gets the winner's effects. An open gate that nobody races through closes by itself.
class SnailRaceController final : public InteractableObjectBase {
 public:
  /// One lane: a holder for a snail, and where it starts, ends and celebrates.
  struct TrailData {
    Handle<SnapperHolderForwarder> _forwarder;
    Handle<Transform> _startTransform;
    Handle<Transform> _finishTransform;
    Handle<Transform> _effectTransform;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  const std::vector<TrailData>& trails() const { return _trails; }
  const ClickablePart& gateButton() const { return *_gateButton; }

 private:
  friend class SnailRaceControllerInit;

  std::vector<TrailData> _trails;
  Handle<ClickablePart> _gateButton;
  float _delayBeforeRunEndIfNoSnails = 5;  ///< Seconds of real time.
  Handle<Transform> _winnerEffectsTransform;
  TriggeredActions _actionsOnStart;
  TriggeredActions _actionsOnFinish;
  TriggeredActions _actionsOnFinishCancel;
  TriggeredActions _actionsOnGateOpen;
  TriggeredActions _actionsOnGateClose;
};

/// The running side of a snail race. Nothing of a race is saved: after a load a snail in a lane waits at its start.
class SnailRaceControllerInit final : public ObjectInit {
 public:
  SnailRaceControllerInit(SnailRaceController& track, const ObjectInitArgs& args);

  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override { return {{{_gateButtonInit}}}; }

  const SnailRaceController& track() const { return _track; }
  bool isGateOpened() const { return _isGateOpened; }
  bool isRaceInProgress() const { return _isRaceInProgress; }

 private:
  struct Lane {
    const SnailRaceController::TrailData& data;
    SnapperHolder& holder;
  };
  /// A snail on its way, or arrived and still in its lane.
  struct Runner {
    Handle<ObjectInit> snail;
    const Lane* lane = nullptr;
    TweenHandle tween;
    bool hasArrived = false;
    bool hasDroppedOut = false;
    Subscription onCancelAfterArrival;
    Subscription onLeavingLane;
  };

  /// Stands the snails that a load finds in the lanes at their lanes' starts.
  Task<> PlaceAtLaneStarts();
  void OnButtonClicked();
  void ChangeGateState(bool isOpen);
  /// False for an object that is not a snail.
  bool TryStartRace(ObjectInit& object, const Lane& lane);
  void OnRaceStarted();
  void OnSnailSnapped(ObjectInit& object, const Lane& lane);
  void OnArrival(const std::shared_ptr<Runner>& runner);
  void OnDropOut(const std::shared_ptr<Runner>& runner);
  Task<> OnSnailFinish(Handle<Transform> effects, std::function<void()> done);
  void CheckGateController();
  Task<> DelayedEnd();

  bool IsRunning(const ObjectInit& object) const;
  bool HasFinished(const ObjectInit& object) const;
  void Forget(const std::shared_ptr<Runner>& runner);

  SnailRaceController& _track;
  std::vector<Lane> _lanes;
  std::shared_ptr<ClickablePartInit> _gateButtonInit;
  bool _isGateOpened = false;
  bool _isRaceInProgress = false;
  std::vector<std::shared_ptr<Runner>> _runningSnails;   ///< In the order they started.
  std::vector<std::shared_ptr<Runner>> _finishedSnails;  ///< In the order they arrived.
  TaskSlot _pendingClose;
  TaskSlot _finish;
};

}  // namespace Vozira
