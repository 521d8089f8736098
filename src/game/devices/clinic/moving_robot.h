#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/async/semaphore.h"
#include "engine/async/task.h"
#include "engine/content/validation.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/object_init.h"
#include "game/objects/wire_element.h"
#include "game/states/music_speaker.h"

namespace Engine {
class Animator;
class Renderer;
class SpriteRenderer;
}  // namespace Engine

namespace Vozira {

class ClickablePart;
class ClickablePartInit;

/// The face that a care robot shows for one of its functions.
struct MovingRobotFaceSettings {
  void Describe(Fields& fields);

  AssetRef<Sprite> sprite;
  Color color = Color::kWhite;
};

/// The animation with which a care robot brings a tool out and puts it away.
struct MovingRobotFunctionAnimator {
  void Describe(Fields& fields);
  /// Fires the trigger, and waits for as long as the change takes.
  Task<> SetEnabled(bool isEnabled) const;

  Handle<Animator> animator;
  float changeDelay = 0;  ///< Seconds.
  std::string openParameterName;
  std::string closeParameterName;
};

/// One of the things that a care robot can do. Only the current one is run, and only its tool answers the rules.
class MovingRobotFunction {
 public:
  virtual ~MovingRobotFunction() = default;

  virtual void Describe(Fields& fields);
  virtual Task<> Enable();
  virtual Task<> Disable();
  virtual void Initialize(ObjectInit& robot) = 0;
  virtual void PostLoad(const PostLoadInitCommonArgs& commonArgs) = 0;
  /// Its tool's properties, which the robot offers before its own.
  virtual void OfferProperties(PropertyQuery&) {}
  /// Whether a finger holds its tool.
  virtual bool IsHeld() const { return false; }
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual Option<std::vector<ClickableData>> GetActiveClickableParts() { return None; }

  const MovingRobotFaceSettings& faceSettings() const { return _faceSettings; }
  const AssetRef<Sprite>& functionSprite() const { return _functionSprite; }

 private:
  MovingRobotFaceSettings _faceSettings;
  AssetRef<Sprite> _functionSprite;
  Option<MovingRobotFunctionAnimator> _animatorSettings;  ///< None opens and closes at once.
};

/// Drives the robot after the camera, along its path.
class MovingRobotFollow final : public MovingRobotFunction {
 public:
  static constexpr int kNoPoint = -2147483648;
  static constexpr float kTiltDegrees = 5;
  static constexpr float kTiltDegreesPerSecond = 20;
  static constexpr float kWheelTurnsPerUnit = -8;
  static constexpr int kFramesPerSort = 4;

  void Describe(Fields& fields) override;
  Task<> Enable() override;
  Task<> Disable() override;
  void Initialize(ObjectInit& robot) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  void Update() override;

 private:
  int NearestPointToCamera() const;
  bool IsPutAway() const;
  bool IsLanding() const;
  bool IsOnTheStoreyInView(int targetIndex) const;
  void Stop();
  float Drive(int targetIndex);

  std::vector<Handle<Transform>> _path;
  Handle<Transform> _bottomTransform;
  Handle<Transform> _moveTransform;
  float _followSpeed = 1;  ///< World units per second.
  Handle<Renderer> _wheelsMesh1;
  Handle<Renderer> _wheelsMesh2;
  Handle<Transform> _rotateBody;

  const PostLoadInitCommonArgs* _commonArgs = nullptr;
  Handle<ObjectInit> _robot;
  Handle<IDraggable> _draggable;
  Handle<Transform> _followTransform;
  Vector3 _bottomOffset{0, 0, 0};
  int _currentTargetIndex = 0;
  int _currentIndex = kNoPoint;
  bool _isEnabled = false;
  bool _isEnabledInternally = true;  ///< False while the robot is dragged.
  bool _isDriving = false;
};

/// A tool on a line that returns to the robot when it is let go.
class MovingRobotTool : public MovingRobotFunction {
 public:
  Task<> Enable() override;
  Task<> Disable() override;
  void Initialize(ObjectInit& robot) override { _draggable.Initialize(robot); }
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  void OfferProperties(PropertyQuery& query) override { query.Offer(_draggable); }
  bool IsHeld() const override { return _draggable.IsDragged(); }
  void Update() override;
  void FixedUpdate() override;

 protected:
  /// Its lines, in the order in which they are run; one that is not given is left out.
  virtual std::vector<WireElement*> wires() const = 0;

  ReturnToPlaceDraggable _draggable;

 private:
  void ShowWires(bool isShown) const;
};

/// A brush on a line that cleans what it is rubbed over.
class MovingRobotCleaning final : public MovingRobotTool {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& robot) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  void OfferProperties(PropertyQuery& query) override;

 private:
  std::vector<WireElement*> wires() const override { return {_wire.get()}; }

  std::unique_ptr<WireElement> _wire;
  ZoneEntering _zoneEntering;
};

/// Paddles on two lines, the left one first.
class MovingRobotDefibrillator final : public MovingRobotTool {
 public:
  void Describe(Fields& fields) override;

 private:
  std::vector<WireElement*> wires() const override { return {_wireLeft.get(), _wireRight.get()}; }

  std::unique_ptr<WireElement> _wireLeft;
  std::unique_ptr<WireElement> _wireRight;
};

/// A mask on a line.
class MovingRobotGasMask final : public MovingRobotTool {
 public:
  void Describe(Fields& fields) override;

 private:
  std::vector<WireElement*> wires() const override { return {_wire.get()}; }

  std::unique_ptr<WireElement> _wire;
};

/// A speaker: each tap plays the next of its tunes, and the icons fill up with it.
class MovingRobotMusicPlayer final : public MovingRobotFunction {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& robot) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override { return std::vector<ClickableData>{{_part}}; }

  int currentState() const { return _currentState; }

 private:
  void ApplyState();

  Handle<ClickablePart> _clickablePart;
  std::vector<std::unique_ptr<MusicState>> _states;
  Handle<Transform> _playerTransform;
  std::vector<Handle<Entity>> _icons;

  std::shared_ptr<ClickablePartInit> _part;
  int _currentState = 0;
};

/// Hands over clothes; the dolls do the rest.
class MovingRobotClothingHandler final : public MovingRobotFunction {
 public:
  void Initialize(ObjectInit&) override {}
  void PostLoad(const PostLoadInitCommonArgs&) override {}
};

/// Does nothing.
class MovingRobotIdle final : public MovingRobotFunction {
 public:
  void Initialize(ObjectInit&) override {}
  void PostLoad(const PostLoadInitCommonArgs&) override {}
};

/// The robot's face, whose colour and look change with the function.
struct MovingRobotFaceController {
  void Describe(Fields& fields);
  Task<> SetNewFace(MovingRobotFaceSettings faceSettings) const;

  Handle<SpriteRenderer> backgroundColor;
  Handle<SpriteRenderer> face;
  float colorSpawnDuration = 0.5f;  ///< Seconds.
};

/// The carousel of function icons on the robot's chest.
struct MovingRobotIconChanger : ICustomValidation {
  void Describe(Fields& fields);
  std::vector<CustomError> Validate() const override;
  Task<> ChangeCurrentFunction(AssetRef<Sprite> newFunction, bool isToTheLeft) const;

  Handle<SpriteRenderer> currentFunction;
  Handle<SpriteRenderer> secondFunction;
  Handle<Transform> movingRoot;
  float swapDuration = 0.75f;  ///< Seconds.
  float hiddenDistance = 1;    ///< How far the incoming icon starts.
};

/// The way points of a care robot's drive, kept together in the room where designers lay them out.
class RobotPath final : public Component {
 public:
  void Describe(Fields& fields) override;

  std::span<const Handle<Transform>> transforms() const { return _transforms; }

 private:
  std::vector<Handle<Transform>> _transforms;
};

/// Where a care robot stands.
struct MovingRobotSaveData final : PositionedSaveData {
  SaveDataType GetDataType() const override { return SaveDataType::MovingRobot; }
  void Serialize(RecordFields& fields) override { fields.Add("bs", baseSaveData); }
  std::vector<ObjectId> GetReferencedObjectIds() const override { return {}; }
};

/// A care robot on wheels. Its two arrow buttons step through its functions; each change swaps its face and icon and
/// brings out the new tool. Only where it stands is saved: it wakes up with its first function.
class MovingRobot final : public InteractableObjectBase {
 public:
  using SaveData = MovingRobotSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class MovingRobotInit;

  Draggable _draggable;
  Handle<ClickablePart> _leftButton;
  Handle<ClickablePart> _rightButton;
  std::vector<std::unique_ptr<MovingRobotFunction>> _functions;
  MovingRobotFaceController _robotFaceController;
  MovingRobotIconChanger _iconChanger;
};

/// The running side of a care robot.
class MovingRobotInit final : public ObjectInit, public IUpdatable, public IFixedUpdatable {
 public:
  MovingRobotInit(MovingRobot& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  IUpdatable* GetUpdatable() override { return this; }
  IFixedUpdatable* GetFixedUpdatable() override { return this; }
  void Update() override;
  void FixedUpdate() override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  /// Changes after those before it, in turn.
  Task<> MoveFunctions(bool isToTheLeft);
  int currentFunctionIndex() const { return _currentFunctionIndex; }
  MovingRobotFunction* currentFunction() const { return _currentFunction; }

 private:
  MovingRobot& _backing;
  std::shared_ptr<ClickablePartInit> _leftButton;
  std::shared_ptr<ClickablePartInit> _rightButton;
  MovingRobotFunction* _currentFunction = nullptr;  ///< None until post-load.
  int _currentFunctionIndex = 0;
  Semaphore _semaphore{1};
};

}  // namespace Vozira
