// Things that can be both tapped and dragged.
#pragma once

#include "engine/async/task.h"
#include "game/objects/capabilities/traits.h"
#include "game/states/toggle_clickable_forwarder.h"
#include "game/states/wrapped_draggable.h"
#include "reactive/subject2.h"

namespace Vozira {

/// Tells a click from a drag by the length of the touch: the object is picked up only once the finger has stayed.
class ClickDraggableBase : public WrappedDraggable, public IKeepsFinger {
 public:
  static constexpr float kClickDuration = 0.15f;  ///< Seconds of game time.

  IRxObservable2<> onClickAction() const { return _onClickAction; }

  /// Always false: the pick-up comes later.
  bool TryToPickUp(const Ray& ray, bool isImmediately) final;
  void ApplyPosition(Vector2 position) final;
  void EndInteraction() final;
  /// Only when nothing carries it, since a click leaves it where it was.
  void Fall(bool immediately) final;

 private:
  virtual void OnClickAction() = 0;
  Task<> PickUpOnceHeld(Ray ray, bool isImmediately);

  Subject2<> _onClickAction;
  TaskSlot _delayedPickUp;
};

/// A click runs the actions of its "_clickable".
class ClickDraggable final : public ClickDraggableBase {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  const Clickable& clickable() const { return _clickable; }

 private:
  void OnClickAction() override { _clickable.actions().Start(commonArgs()); }

  Clickable _clickable;
};

/// A click switches its "_clickable", which is saved.
class ToggleClickDraggable final : public ClickDraggableBase, public IHasToggle {
 public:
  /// The record of the toggle.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::ToggleClickDraggable; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    PropertySaveDataPtr toggleClickableSaveData;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  PropertySaveDataPtr CreateSaveData() const override;

  ToggleClickable& toggle() override { return _clickable; }

 private:
  void OnClickAction() override;

  ToggleClickable _clickable;
};

}  // namespace Vozira
