#include "game/devices/clinic/moving_robot.h"

#include <cmath>

#include "core/log.h"
#include "core/math_exts.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/actions/clickable_part.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/world/floors.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

constexpr float kArrivalDistanceSquared = 1e-5f;

float DistanceSquaredXY(Vector3 a, Vector3 b) { return SqrMagnitude(Vector2(a - b)); }

}  // namespace

void MovingRobotFaceSettings::Describe(Fields& fields) {
  fields.Add("_sprite", sprite);
  fields.Add("_color", color);
}

void MovingRobotFunctionAnimator::Describe(Fields& fields) {
  fields.Add("_animator", animator).Required();
  fields.Add("_changeDelay", changeDelay);
  fields.Add("_openParameterName", openParameterName);
  fields.Add("_closeParameterName", closeParameterName);
}

Task<> MovingRobotFunctionAnimator::SetEnabled(bool isEnabled) const {
  if (animator) animator->SetTrigger(isEnabled ? openParameterName : closeParameterName);
  return Delay(changeDelay);
}

void MovingRobotFunction::Describe(Fields& fields) {
  fields.Add("_faceSettings", _faceSettings);
  fields.Add("_functionSprite", _functionSprite);
  fields.Add("_animatorSettings", _animatorSettings);
}

Task<> MovingRobotFunction::Enable() {
  if (_animatorSettings) co_await _animatorSettings->SetEnabled(true);
}

Task<> MovingRobotFunction::Disable() {
  if (_animatorSettings) co_await _animatorSettings->SetEnabled(false);
}

void RobotPath::Describe(Fields& fields) { fields.Add("_transforms", _transforms); }

void MovingRobotFollow::Describe(Fields& fields) {
  MovingRobotFunction::Describe(fields);
  fields.Add("_path", _path).NonEmpty();
  fields.Add("_bottomTransform", _bottomTransform).Required();
  fields.Add("_moveTransform", _moveTransform).Required();
  fields.Add("_followSpeed", _followSpeed);
  fields.Add("_wheelsMesh1", _wheelsMesh1);
  fields.Add("_wheelsMesh2", _wheelsMesh2);
  fields.Add("_rotateBody", _rotateBody);
}

Task<> MovingRobotFollow::Enable() {
  _isEnabled = true;
  co_await MovingRobotFunction::Enable();
}

Task<> MovingRobotFollow::Disable() {
  _isEnabled = false;
  Stop();
  co_await MovingRobotFunction::Disable();
}

void MovingRobotFollow::Initialize(ObjectInit& robot) {
  _robot = robot;
  _followTransform = robot.initParameters().gameCamera.transform();
  _bottomOffset = _bottomTransform->position() - _moveTransform->position();
  if (auto* draggable = robot.GetProperty<Draggable>()) {
    _draggable = *draggable;
    draggable->draggedCondition().Subscribe(_moveTransform->entity().tracker(), [this](const DraggedCondition& drag) {
      _isEnabledInternally = !drag.isDragged;
      if (!drag.isDragged) _currentIndex = kNoPoint;
    });
  }
}

void MovingRobotFollow::PostLoad(const PostLoadInitCommonArgs& commonArgs) { _commonArgs = &commonArgs; }

int MovingRobotFollow::NearestPointToCamera() const {
  int nearest = 0;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < std::ssize(_path); ++i) {
    const float distance = DistanceSquaredXY(_path[i]->position(), _followTransform->position());
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

void MovingRobotFollow::Update() {
  _currentTargetIndex = NearestPointToCamera();
  const bool isDriving = _isEnabled && _isEnabledInternally && !IsLanding() && !IsPutAway() &&
                         IsOnTheStoreyInView(_currentTargetIndex) && _currentTargetIndex != _currentIndex;
  float tilt = 0;
  if (isDriving) {
    _isDriving = true;
    const float stepX = Drive(_currentTargetIndex);
    tilt = kTiltDegrees * (stepX < 0 ? -1.f : 1.f);
  } else {
    Stop();
  }
  if (_rotateBody) {
    const float angle = _rotateBody->localAngle();
    const float turn = Clamp(DeltaAngle(angle, tilt), -kTiltDegreesPerSecond * Time::deltaTime(),
                             kTiltDegreesPerSecond * Time::deltaTime());
    _rotateBody->SetLocalAngle(angle + turn);
  }
}

// Stored in the tray, or floating in a chamber, it is held in its place there and no longer stands in the room.
bool MovingRobotFollow::IsPutAway() const { return _robot && _robot->maybeSpecialLocationRx().value(); }

// Let go of, it waits until its fall has put it down. The fall moves it on after any step of the drive, which would
// arrive on its way down and leave it sorted where the fall no longer has it.
bool MovingRobotFollow::IsLanding() const { return _draggable && _draggable->isFalling(); }

// It drives only on the storey in view, to a point of that storey. Left behind, it would go on unseen, where the sorts
// of the storey in view do not reach what it stands on; carried to another storey, it would drive through the ceiling.
bool MovingRobotFollow::IsOnTheStoreyInView(int targetIndex) const {
  if (!_commonArgs) return true;
  const IFloorManager& floors = _commonArgs->floorManager;
  const int storey = floors.currentFloor();
  return floors.GetFloorByPosition(_moveTransform->position().y + _bottomOffset.y) == storey &&
         floors.GetFloorByPosition(_path[targetIndex]->position().y) == storey;
}

// Wherever it stops, it comes to rest as a drop does, where it shows and hides nothing, and the draw order is sorted
// there, so that the depth it rests at is the one that a load sorts it to.
void MovingRobotFollow::Stop() {
  if (!std::exchange(_isDriving, false) || !_commonArgs) return;
  if (_robot) RestInSight(*_robot);
  _commonArgs->sortingEventHandler.onSort.Push();
}

// One frame's drive towards the path point. Gives the step along x.
float MovingRobotFollow::Drive(int targetIndex) {
  const Vector3 from = _moveTransform->position();
  const Vector3 point = _path[targetIndex]->position();
  Vector3 target{point.x - _bottomOffset.x, point.y - _bottomOffset.y, from.z};
  // It keeps to its room and to what it stands on, such as the elevator's cabin, and goes as near as that lets it.
  if (_robot && _commonArgs) {
    const Vector2 foot = _robot->sortingData().bottomOffset;
    target = Vector3(ReachOf(*_robot, _commonArgs->floorManager).Nearest(Vector2(target) + foot) - foot, from.z);
  }
  const float step = _followSpeed * Time::deltaTime();
  const Vector3 to = DistanceSquaredXY(target, from) <= step * step ? target : from + Normalized(target - from) * step;
  _moveTransform->SetPosition(to);
  // Its place in the draw order goes along at once, and is sorted now and then.
  if (_robot) _robot->SetSortingPositionWhereItStands(true);
  const bool hasArrived = DistanceSquaredXY(to, target) < kArrivalDistanceSquared;
  if (_commonArgs && Time::frameCount() % kFramesPerSort == 0) _commonArgs->sortingEventHandler.onSort.Push();
  if (hasArrived) _currentIndex = targetIndex;

  const float stepX = to.x - from.x;
  if (_wheelsMesh1) {
    Material& wheels = _wheelsMesh1->sharedMaterial(_wheelsMesh1->materialCount() - 1);
    const float offset = std::fmod(wheels.mainTextureOffset().x + stepX * Time::deltaTime() * kWheelTurnsPerUnit, 1.f);
    wheels.SetMainTextureOffset({offset, 0});
  }
  return stepX;
}

// A tool that is put away shows no line: it is not run then, and its line would stay hanging where the robot stood.
// Brought out, its line hangs afresh from the robot.
Task<> MovingRobotTool::Enable() {
  ShowWires(true);
  co_await MovingRobotFunction::Enable();
}

Task<> MovingRobotTool::Disable() {
  co_await MovingRobotFunction::Disable();
  ShowWires(false);
}

void MovingRobotTool::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _draggable.PostLoad(commonArgs);
  for (WireElement* wire : wires()) {
    if (!wire) continue;
    wire->Initialize(_draggable.GetInit());
    wire->PostLoad(commonArgs);
  }
  ShowWires(false);
}

void MovingRobotTool::ShowWires(bool isShown) const {
  for (WireElement* wire : wires()) {
    if (wire) wire->SetShown(isShown);
  }
}

void MovingRobotTool::Update() {
  for (WireElement* wire : wires()) {
    if (wire) wire->Update();
  }
}

void MovingRobotTool::FixedUpdate() {
  for (WireElement* wire : wires()) {
    if (wire) wire->FixedUpdate();
  }
}

void MovingRobotCleaning::Describe(Fields& fields) {
  MovingRobotFunction::Describe(fields);
  fields.Add("_wire", _wire);
  fields.Add("_draggable", _draggable);
  fields.Add("_zoneEntering", _zoneEntering);
}

void MovingRobotDefibrillator::Describe(Fields& fields) {
  MovingRobotFunction::Describe(fields);
  fields.Add("_draggable", _draggable);
  fields.Add("_wireLeft", _wireLeft);
  fields.Add("_wireRight", _wireRight);
}

void MovingRobotGasMask::Describe(Fields& fields) {
  MovingRobotFunction::Describe(fields);
  fields.Add("_draggable", _draggable);
  fields.Add("_wire", _wire);
}

void MovingRobotCleaning::Initialize(ObjectInit& robot) {
  MovingRobotTool::Initialize(robot);
  _zoneEntering.Initialize(robot);
}

void MovingRobotCleaning::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  MovingRobotTool::PostLoad(commonArgs);
  _zoneEntering.PostLoad(commonArgs);
}

void MovingRobotCleaning::OfferProperties(PropertyQuery& query) {
  MovingRobotTool::OfferProperties(query);
  query.Offer(_zoneEntering);
}

void MovingRobotMusicPlayer::Describe(Fields& fields) {
  MovingRobotFunction::Describe(fields);
  fields.Add("_clickablePart", _clickablePart).Required();
  fields.Add("_states", _states).NonEmpty();
  fields.Add("_playerTransform", _playerTransform).Required();
  fields.Add("_icons", _icons);
}

void MovingRobotMusicPlayer::Initialize(ObjectInit& robot) {
  _part = std::make_shared<ClickablePartInit>(*_clickablePart, robot);
}

void MovingRobotMusicPlayer::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  for (const auto& state : _states) state->Initialize(commonArgs.audioManager, *_playerTransform);
  ApplyState();
  _part->onClick().Subscribe(_playerTransform->entity().tracker(), [this] {
    _currentState = (_currentState + 1) % static_cast<int>(_states.size());
    ApplyState();
  });
}

void MovingRobotMusicPlayer::ApplyState() {
  for (int i = 1; i < std::ssize(_icons); ++i) _icons[i]->SetActive(_currentState >= i);
  for (int i = 0; i < std::ssize(_states); ++i) {
    if (i != _currentState) _states[i]->Disable();
  }
  _states[_currentState]->Enable();
}

void MovingRobotFaceController::Describe(Fields& fields) {
  fields.Add("_backgroundColor", backgroundColor).Required();
  fields.Add("_face", face).Required();
  fields.Add("_colorSpawnDuration", colorSpawnDuration);
}

Task<> MovingRobotFaceController::SetNewFace(MovingRobotFaceSettings faceSettings) const {
  co_await TweenColor(*backgroundColor, faceSettings.color, colorSpawnDuration);
  if (face) face->SetSprite(faceSettings.sprite);
}

void MovingRobotIconChanger::Describe(Fields& fields) {
  fields.Add("_currentFunction", currentFunction).Required();
  fields.Add("_secondFunction", secondFunction).Required();
  fields.Add("_movingRoot", movingRoot).Required();
  fields.Add("_swapDuration", swapDuration);
  fields.Add("_hiddenDistance", hiddenDistance);
}

std::vector<CustomError> MovingRobotIconChanger::Validate() const {
  if (!currentFunction || !secondFunction || !movingRoot) return {};
  const Transform* root = movingRoot.get();
  if (currentFunction->transform().parent() == root && secondFunction->transform().parent() == root) return {};
  return {{"Sprite renderers for Moving Robot icon changer should be children of moving root"}};
}

Task<> MovingRobotIconChanger::ChangeCurrentFunction(AssetRef<Sprite> newFunction, bool isToTheLeft) const {
  const float side = isToTheLeft ? 1.f : -1.f;
  secondFunction->SetEnabled(true);
  Transform& incoming = secondFunction->transform();
  incoming.SetLocalPosition(WithX(incoming.localPosition(), side * hiddenDistance));
  secondFunction->SetSprite(newFunction);

  co_await TweenLocalPosition(movingRoot, WithX(movingRoot->localPosition(), -side * hiddenDistance), swapDuration);
  secondFunction->SetEnabled(false);
  currentFunction->SetSprite(newFunction);
  movingRoot->SetLocalPosition({0, 0, 0});
}

void MovingRobot::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_draggable", _draggable);
  fields.Add("_leftButton", _leftButton).Required();
  fields.Add("_rightButton", _rightButton).Required();
  fields.Add("_functions", _functions).NonEmpty();
  fields.Add("_robotFaceController", _robotFaceController);
  fields.Add("_iconChanger", _iconChanger);
}

std::unique_ptr<ObjectInit> MovingRobot::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<MovingRobotInit>(*this, args);
}

MovingRobotInit::MovingRobotInit(MovingRobot& backing, const ObjectInitArgs& args)
    : ObjectInit(args),
      _backing(backing),
      _leftButton(std::make_shared<ClickablePartInit>(*backing._leftButton, *this)),
      _rightButton(std::make_shared<ClickablePartInit>(*backing._rightButton, *this)) {
  _leftButton->onClick().Subscribe(tracker(), [this] { Spawn(lifetime(), MoveFunctions(true)); });
  _rightButton->onClick().Subscribe(tracker(), [this] { Spawn(lifetime(), MoveFunctions(false)); });
  _backing._draggable.Initialize(*this);
  for (const auto& function : _backing._functions) function->Initialize(*this);
}

// Before post-load there is no current function, and only the robot's own properties answer.
void MovingRobotInit::OfferProperties(PropertyQuery& query) {
  // What a finger holds answers first, so that the finger lets go of it though the arrows changed the function since.
  for (const auto& function : _backing._functions) {
    if (function->IsHeld()) function->OfferProperties(query);
  }
  // So does the robot itself while it is held or falls, so that a save that ends the falls ends its own.
  if (_backing._draggable.IsDragged() || _backing._draggable.isFalling()) query.Offer(_backing._draggable);
  if (_currentFunction) _currentFunction->OfferProperties(query);
  query.Offer(_backing._draggable);
  ObjectInit::OfferProperties(query);
}

void MovingRobotInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  record.As<MovingRobotSaveData>().baseSaveData.ApplyPosition(*this);
}

void MovingRobotInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._draggable.PostLoad(commonArgs);
  for (const auto& function : _backing._functions) function->PostLoad(commonArgs);
  _currentFunction = _backing._functions.front().get();
  Spawn(lifetime(), _currentFunction->Enable());
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr MovingRobotInit::CreateSaveData() const {
  auto record = std::make_shared<MovingRobotSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  return record;
}

void MovingRobotInit::Update() {
  if (_currentFunction) _currentFunction->Update();
}

void MovingRobotInit::FixedUpdate() {
  if (_currentFunction) _currentFunction->FixedUpdate();
}

Option<std::vector<ClickableData>> MovingRobotInit::GetActiveClickableParts() {
  std::vector<ClickableData> parts{{_rightButton}, {_leftButton}};
  if (_currentFunction) {
    if (auto own = _currentFunction->GetActiveClickableParts()) parts.insert(parts.end(), own->begin(), own->end());
  }
  return parts;
}

// Runs on the robot's own lifetime. The permit goes back when it ends, also by a failure. Once the new tool is out,
// what it has come to hide behind the robot comes down again where it shows: the tap on the arrow ends before the tool
// has grown, and a tool that a finger has already taken out is looked at once it is back.
Task<> MovingRobotInit::MoveFunctions(bool isToTheLeft) {
  const Semaphore::Permit permit = co_await _semaphore.Acquire();
  const int count = static_cast<int>(_backing._functions.size());
  const int next = isToTheLeft ? (_currentFunctionIndex + count - 1) % count : (_currentFunctionIndex + 1) % count;
  MovingRobotFunction& incoming = *_backing._functions[next];

  Task<> face = _backing._robotFaceController.SetNewFace(incoming.faceSettings());
  Task<> icon = _backing._iconChanger.ChangeCurrentFunction(incoming.functionSprite(), isToTheLeft);
  if (_currentFunction) co_await _currentFunction->Disable();
  _currentFunctionIndex = next;
  co_await incoming.Enable();
  _currentFunction = &incoming;
  co_await std::move(face);
  co_await std::move(icon);
  if (!incoming.IsHeld()) BringOutFromBehind(*this);
}

}  // namespace Vozira
