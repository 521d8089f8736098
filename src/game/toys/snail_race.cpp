#include "game/toys/snail_race.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/objects/capabilities/draggable.h"
#include "game/world/clear_view.h"

namespace Vozira {

void Snail::Describe(Fields& fields) {
  fields.Add("_raceDuration", _raceDuration);
  fields.Add("_raceEase", _raceEase);
  fields.Add("_moveRoot", _moveRoot).Required();
  fields.Add("_animator", _animator);
  fields.Add("_runningSound", _runningSound);
}

void Snail::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _sound = LazySound(init.audio(), *_moveRoot, _runningSound);
}

void Snail::StartRacing(Vector2 finish) {
  _finish = finish;
  if (_animator) _animator->SetBool("Play", true);
  if (IAudioTrackControl* track = _sound.track()) track->PlayLoop();
}

void Snail::StopRacing() {
  _finish = None;
  if (_animator) _animator->SetBool("Play", false);
  if (IAudioTrackControl* track = _sound.track()) track->StopAudio();
}

Vector2 Snail::WayStillToGo() const { return _finish ? *_finish - Vector2(_moveRoot->position()) : Vector2(0, 0); }

void SnailRaceController::TrailData::Describe(Fields& fields) {
  fields.Add("_forwarder", _forwarder).Required();
  fields.Add("_startTransform", _startTransform).Required();
  fields.Add("_finishTransform", _finishTransform).Required();
  fields.Add("_effectTransform", _effectTransform).Required();
}

void SnailRaceController::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_trails", _trails);
  fields.Add("_gateButton", _gateButton).Required();
  fields.Add("_delayBeforeRunEndIfNoSnails", _delayBeforeRunEndIfNoSnails);
  fields.Add("_winnerEffectsTransform", _winnerEffectsTransform).Required();
  fields.Add("_actionsOnStart", _actionsOnStart);
  fields.Add("_actionsOnFinish", _actionsOnFinish);
  fields.Add("_actionsOnFinishCancel", _actionsOnFinishCancel);
  fields.Add("_actionsOnGateOpen", _actionsOnGateOpen);
  fields.Add("_actionsOnGateClose", _actionsOnGateClose);
}

std::unique_ptr<ObjectInit> SnailRaceController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<SnailRaceControllerInit>(*this, args);
}

SnailRaceControllerInit::SnailRaceControllerInit(SnailRaceController& track, const ObjectInitArgs& args)
    : ObjectInit(args), _track(track) {
  _lanes.reserve(track._trails.size());
  for (const SnailRaceController::TrailData& trail : track._trails) {
    _lanes.push_back({trail, Deref(trail._forwarder->GetProperty())});
  }
  _gateButtonInit = std::make_shared<ClickablePartInit>(*track._gateButton, *this);
  _gateButtonInit->onClick().Subscribe(tracker(), [this] { OnButtonClicked(); });
  for (const Lane& lane : _lanes) {
    lane.holder.onSnap().Subscribe(tracker(), [this, &lane](const SnappedState& snapped) {
      if (snapped.holderData.snapperObject) OnSnailSnapped(*snapped.holderData.snapperObject, lane);
    });
  }
  for (const TriggeredActions* actions :
       {&track._actionsOnStart, &track._actionsOnFinish, &track._actionsOnFinishCancel, &track._actionsOnGateOpen,
        &track._actionsOnGateClose}) {
    actions->Initialize(*this);
  }
}

void SnailRaceControllerInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  // The lanes lie so close that a snail in one comes over the one behind it, and each keeps its lane for that.
  for (const Lane& lane : _lanes) {
    std::vector<Handle<ObjectInit>> others;
    for (const Lane& other : _lanes) {
      if (&other != &lane) others.emplace_back(other.holder.GetInit());
    }
    lane.holder.SetNeighbours(std::move(others));
  }
  Spawn(lifetime(), PlaceAtLaneStarts());
}

Task<> SnailRaceControllerInit::PlaceAtLaneStarts() {
  // A lane puts what it holds at its spot in the first frame; a snail waits at its lane's start instead, wherever it
  // stood when the house was saved.
  co_await WaitForNextFrame(Phase::LateUpdate);
  for (const Lane& lane : _lanes) {
    const Vector2 start = lane.data._startTransform->position();
    const Vector2 bottom = lane.holder.GetInit().sortingData().bottomOffset;
    const SharedList<SnappedState> held = lane.holder.currentlySnapped().value();
    for (const SnappedState& snapped : held) {
      ObjectInit* snail = snapped.holderData.snapperObject.get();
      if (!snail || IsRunning(*snail)) continue;
      snail->transform().SetPosition({start, snail->position().z});
      snail->SetSortingPosition(start + bottom, true);
      // The view that the storey was entered at was chosen round where it stood, and what stands before the start
      // may hide it there.
      lane.holder.KeepInSightWhereMoved(*snail);
    }
  }
}

void SnailRaceControllerInit::ChangeGateState(bool isOpen) {
  (isOpen ? _track._actionsOnGateOpen : _track._actionsOnGateClose).Start(commonArgs());
  _isGateOpened = isOpen;
}

void SnailRaceControllerInit::OnButtonClicked() {
  if (_isRaceInProgress) return;
  ChangeGateState(!_isGateOpened);
  _pendingClose.Cancel();
  if (!_isGateOpened) return;
  for (const Lane& lane : _lanes) {
    for (const SnappedState& snapped : lane.holder.currentlySnapped().value()) {
      ObjectInit* object = snapped.holderData.snapperObject.get();
      if (object && !IsRunning(*object) && !HasFinished(*object)) TryStartRace(*object, lane);
    }
  }
  if (!_runningSnails.empty()) OnRaceStarted();
  CheckGateController();
}

bool SnailRaceControllerInit::TryStartRace(ObjectInit& object, const Lane& lane) {
  Snail* snail = object.GetProperty<Snail>();
  if (!snail) return false;
  auto runner = std::make_shared<Runner>(Runner{.snail = Handle<ObjectInit>(object), .lane = &lane});
  _runningSnails.push_back(runner);
  const Vector2 start = lane.data._startTransform->position();
  const Vector2 finish = lane.data._finishTransform->position();
  snail->StartRacing(finish);
  Transform& root = snail->moveRoot();
  runner->tween = TweenRange(root.lifetime(), 0.f, 1.f, snail->GetRaceDuration(),
                             [&root, start, finish](float share) {
                               // Its depth is its lane's, which a load gives it again.
                               const Vector2 at = start + std::clamp(share, 0.f, 1.f) * (finish - start);
                               root.SetPosition({at, root.position().z});
                             })
                      .SetEase(snail->GetCurve())
                      .OnComplete([self = Handle<SnailRaceControllerInit>(*this), runner] {
                        if (self) self->OnArrival(runner);
                      });

  if (IDraggable* draggable = object.GetProperty<IDraggable>()) {
    auto dropOut = std::make_shared<Subscription>();
    *dropOut = draggable->draggedCondition().Subscribe(tracker(), [this, runner, dropOut](DraggedCondition dragged) {
      if (!dragged.isDragged) return;
      dropOut->Dispose();
      OnDropOut(runner);
    });
  }
  // Pushed out of its lane by another, it no longer races there: it would crawl on beside the lane, off its track, to
  // the very place where the one now in its lane ends.
  runner->onLeavingLane = lane.holder.currentlySnapped().SubscribeWithoutEmit(
      tracker(), [this, weak = std::weak_ptr(runner)](const SharedList<SnappedState>& held) {
        const std::shared_ptr<Runner> runner = weak.lock();
        const auto isIt = [&runner](const SnappedState& each) {
          return each.holderData.snapperObject.get() == runner->snail.get();
        };
        if (runner && !std::ranges::any_of(held, isIt)) OnDropOut(runner);
      });
  // The view may rest where the end of the lane lies under a control of the screen: it moves aside before the snail
  // crawls in under it.
  LookAgainWhereUnderAControl(commonArgs().cameraController, object);
  return true;
}

void SnailRaceControllerInit::OnArrival(const std::shared_ptr<Runner>& runner) {
  runner->hasArrived = true;
  if (IDraggable* draggable = runner->snail ? runner->snail->GetProperty<IDraggable>() : nullptr) {
    runner->onCancelAfterArrival =
        draggable->draggedCondition().SubscribeWithoutEmit(tracker(), [this, runner](DraggedCondition dragged) {
          if (!dragged.isDragged) return;
          runner->onCancelAfterArrival.Dispose();
          _track._actionsOnFinishCancel.Start(commonArgs(), {.isImmediate = true});
        });
  }
  Spawn(lifetime(), OnSnailFinish(Handle<Transform>(*runner->lane->data._effectTransform),
                                  [runner] { runner->onCancelAfterArrival.Dispose(); }));
  if (Snail* snail = runner->snail ? runner->snail->GetProperty<Snail>() : nullptr) snail->StopRacing();
  std::erase(_runningSnails, runner);
  _finishedSnails.push_back(runner);
  // It ends where the view may have come to rest with the end of its lane under a control of the screen, and where
  // what stands before the end may hide it.
  if (runner->snail) runner->lane->holder.KeepInSightWhereMoved(*runner->snail);
}

void SnailRaceControllerInit::OnDropOut(const std::shared_ptr<Runner>& runner) {
  if (std::exchange(runner->hasDroppedOut, true)) return;
  runner->onLeavingLane.Dispose();
  if (Snail* snail = runner->snail ? runner->snail->GetProperty<Snail>() : nullptr) snail->StopRacing();
  Forget(runner);
  runner->tween.Kill();
  CheckGateController();
}

Task<> SnailRaceControllerInit::OnSnailFinish(Handle<Transform> effects, std::function<void()> done) {
  if (!_isRaceInProgress) {
    done();
    co_return;
  }
  _isRaceInProgress = false;
  ChangeGateState(false);
  _track._winnerEffectsTransform->SetParent(effects.get(), KeepPose::Local);
  _track._winnerEffectsTransform->SetLocalPosition({0, 0, 0});
  co_await _track._actionsOnFinish.InvokeAction(commonArgs());
  done();
}

void SnailRaceControllerInit::OnRaceStarted() {
  _isRaceInProgress = true;
  _track._actionsOnStart.Start(commonArgs());
}

void SnailRaceControllerInit::OnSnailSnapped(ObjectInit& object, const Lane& lane) {
  // Only a snail races: anything else in a lane would start a race that nobody runs, and leave the gate open for good.
  if (!_isGateOpened || !object.HasProperty<Snail>()) return;
  OnRaceStarted();
  _pendingClose.Cancel();
  TryStartRace(object, lane);
}

void SnailRaceControllerInit::CheckGateController() {
  if (_isGateOpened && _runningSnails.empty()) {
    _isRaceInProgress = false;
    _pendingClose.Start(lifetime(), DelayedEnd());
  }
  if (!_runningSnails.empty()) _pendingClose.Cancel();
}

Task<> SnailRaceControllerInit::DelayedEnd() {
  co_await Delay(_track._delayBeforeRunEndIfNoSnails, TimeKind::Unscaled);
  ChangeGateState(false);
}

bool SnailRaceControllerInit::IsRunning(const ObjectInit& object) const {
  return std::ranges::any_of(_runningSnails, [&object](const auto& runner) { return runner->snail.get() == &object; });
}

bool SnailRaceControllerInit::HasFinished(const ObjectInit& object) const {
  return std::ranges::any_of(_finishedSnails, [&object](const auto& runner) { return runner->snail.get() == &object; });
}

void SnailRaceControllerInit::Forget(const std::shared_ptr<Runner>& runner) {
  std::erase(_runningSnails, runner);
  std::erase(_finishedSnails, runner);
}

}  // namespace Vozira
