#pragma once

#include <memory>

#include "engine/particles/particle_system.h"
#include "engine/ui/canvas.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/interaction/drag/inertia_effects.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/object_init.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {

/// Where a toy car stands.
struct RemoteCarSaveData final : PositionedSaveData {
  SaveDataType GetDataType() const override { return SaveDataType::RemoteCar; }
};

/// A toy car that drives left or right along what it stands on while a button of its remote control is held, and stops
/// with a puff where that ends. Otherwise it is carried and dropped like any toy.
class RemoteCar final : public InteractableObjectBase {
 public:
  using SaveData = RemoteCarSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class RemoteCarInit;

  Draggable _draggable;
  float _speed = 0;  ///< World units a second.
  InertiaEffectReceiver _inertiaEffectReceiver;
  Handle<ParticleSystem> _crashParticleLeft;
  Handle<ParticleSystem> _crashParticleRight;
  Handle<Canvas> _canvas;
  Handle<UIButton> _buttonLeft;
  Handle<UIButton> _buttonRight;
};

/// The running side of a toy car.
class RemoteCarInit final : public ObjectInit, public ForwardingDraggable, public IUpdatable, public IFinishesForSave {
 public:
  RemoteCarInit(RemoteCar& car, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  void Update() override;
  /// Saved on its way, it comes to rest where it is, as where it stops: a load puts it back there unjudged.
  void FinishForSave() override;

  /// One step sideways, unless the front of the car would leave what it stands on or its room, or run into something.
  /// Then it stops with a puff.
  bool TryMoveSelf(float deltaX);
  /// Signed, in world units a second.
  float currentSpeed() const { return _currentSpeed; }

 private:
  IDraggable& innerDraggable() const override { return _car._draggable; }

  RemoteCar& _car;
  float _currentSpeed = 0;
  bool _hasDriven = false;  ///< Since it last came to rest.
  std::vector<Collider*> _inTheWay;
};

}  // namespace Vozira
