#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "game/interaction/snap/forwarding_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/forwarders.h"
#include "game/objects/object_init.h"

namespace Engine {
class Animator;
class Canvas;
}  // namespace Engine
namespace Quillkit {
class UIButton;
}

namespace Vozira {

/// Who sits in a treatment chair, and where each of its buttons has moved it.
struct AdjustableChairSaveData final : LocatedSaveData {
  SnapperHolder::SaveData holderData;
  std::vector<float> currentChairParameters;

  SaveDataType GetDataType() const override { return SaveDataType::AdjustableChair; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A button of a treatment chair, held down to move one part of it.
struct AdjustableChairButtonData {
  void Describe(Fields& fields);

  Handle<UIButton> button;
  std::string animatorParameter;             ///< A float parameter of the chair's animator, from 0 to 1.
  float speed = 1;                           ///< Parameter units per second.
  bool needUpdateCharacterRotation = false;  ///< Whoever sits in the chair lies back with this one.
};

/// A treatment chair that seats one doll. Each of its buttons moves a part of it while held, to one end and, at the
/// next press, back to the other.
class AdjustableChair final : public InteractableObjectBase {
 public:
  using SaveData = AdjustableChairSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class AdjustableChairInit;

  SnapperHolder _characterHolder;
  Handle<Animator> _chairAnimator;
  std::vector<AdjustableChairButtonData> _buttons;
  Handle<Canvas> _canvas;  ///< The buttons' own, which the game camera shows and touches.
};

/// Lets content point at a treatment chair.
class AdjustableChairForwarder final : public InteractableObjectForwarder<AdjustableChair> {};

/// One part of a chair that a button moves.
class AdjustableChairParameter {
 public:
  enum class MoveDirection { Down = -1, None = 0, Up = 1 };

  AdjustableChairParameter(float initialValue, const AdjustableChairButtonData& button, Animator& animator);

  IRxVal<float> current() const { return _currentValue; }
  bool needToUpdateCharacter() const { return _needToUpdateCharacter; }
  /// Moves it on every frame from now on, on the chair's lifetime.
  void StartUpdate(Lifetime& lifetime);
  void StopUpdate();

 private:
  Task<> CustomUpdate();
  void Step(float seconds);
  void SetValue(float value);

  bool _needToUpdateCharacter;
  float _speed;
  Handle<Animator> _animator;
  std::string _parameter;
  TaskSlot _loop;
  MoveDirection _currentDirection = MoveDirection::Up;
  MoveDirection _nextDirection = MoveDirection::None;
  RxRef<float> _currentValue{0};
};

/// The running side of a treatment chair.
class AdjustableChairInit final : public ObjectInit, public ForwardingSnapperHolder {
 public:
  /// Each button's part starts here when nothing was saved.
  static constexpr float kUnsetParameter = 0.25f;

  AdjustableChairInit(AdjustableChair& backing, const ObjectInitArgs& args);

  float Depth(int recursionDepth) const override { return ForwardingSnapperHolder::Depth(recursionDepth); }
  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  /// Empty while nobody sits in it.
  IRxVal<Handle<ICharacter>> snappedCharacter() const { return _snappedCharacter; }
  /// How far it is reclined, from 0 to 1. It keeps its last value when the doll gets up.
  IRxVal<float> currentChairRotation() const { return _currentChairRotation; }
  std::vector<float> GetSavedParameters() const;

 private:
  ICustomSnapperHolder& innerHolder() const override { return _backing._characterHolder; }
  void OnButtonPressed(AdjustableChairParameter& parameter, bool isPressed);
  void OnCharacterSnapped(Handle<ICharacter> character);
  /// Where the part of the button at `index` starts: as saved, or at 0.
  float StartOf(std::size_t index) const;

  AdjustableChair& _backing;
  RxRef<Handle<ICharacter>> _snappedCharacter;
  RxRef<float> _currentChairRotation{0};
  DisposableTracker _characterSnappedTracker;
  Option<std::vector<float>> _savedParameters;
  std::vector<std::unique_ptr<AdjustableChairParameter>> _chairParameters;
};

}  // namespace Vozira
