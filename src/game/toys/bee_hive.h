#pragma once

#include <memory>
#include <vector>

#include "core/min_max.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/object_init.h"

namespace Vozira {

/// One bee of a swarm. It flies one curve after another inside its zone, and faces the way that it goes.
class SingleBee final : public Component {
 public:
  void OnUpdate() override;

  void Initialize(const MinMaxVector3& zone, float speed);
  /// Takes effect from its next curve on.
  void SetIrritationData(const MinMaxVector3& zone, float speed);
  bool isToTheLeft() const { return _isToTheLeft; }

 private:
  void StartMovement();

  MinMaxVector3 _currentZone;
  float _currentSpeed = 0;
  Vector3 _oldPosition{0, 0, 0};
  bool _isToTheLeft = false;
  bool _isFlying = false;
};

/// The bees around a hive. They come out one by one, and fly wider and faster while the hive is open.
class BeeMovementController final : public Component {
 public:
  void Describe(Fields& fields) override;

  /// Lets the bees out, all within a second.
  void Initialize(int beeCount);
  void SetBeesIrritated(bool areIrritated);
  std::span<const Handle<SingleBee>> bees() const { return _bees; }

 private:
  Task<> CreateBees(int beeCount);

  float _defaultSpeed = 1;       ///< Local units a second.
  float _irritatedSpeed = 1;     ///< Local units a second.
  MinMaxVector3 _defaultZone;    ///< In the space of the root.
  MinMaxVector3 _irritatedZone;  ///< In the space of the root.
  Handle<SingleBee> _bee;        ///< Kept hidden, and copied for each bee.
  Handle<Transform> _root;

  MinMaxVector3 _currentZone;
  float _currentSpeed = 1;
  std::vector<Handle<SingleBee>> _bees;
  TaskSlot _creation;
};

/// A hive that a tap opens and closes. Open, it offers honey and its bees buzz about.
class BeeHiveBuilding final : public InteractableObjectBase {
 public:
  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class BeeHiveBuildingInit;

  Handle<BeeMovementController> _beeMovementController;
  int _beeCount = 0;
  Handle<Entity> _openedLid;
  Handle<Entity> _closedLid;
  Handle<Entity> _honeySpawner;
  Handle<Collider> _collider;
  TriggeredActions _actionsOnOpen;   ///< The answer to the tap that opens it: a buzz, a wobble.
  TriggeredActions _actionsOnClose;  ///< The answer to the tap that closes it.
};

/// The running side of a hive. Every load finds it closed.
class BeeHiveBuildingInit final : public ObjectInit, public IClickable {
 public:
  BeeHiveBuildingInit(BeeHiveBuilding& hive, const ObjectInitArgs& args);

  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  bool AreTriggerActionsRunning() const override { return false; }
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;

  bool isOpened() const { return _isOpened; }

 private:
  void UpdateState(bool isOpened);

  BeeHiveBuilding& _hive;
  bool _isOpened = false;
};

}  // namespace Vozira
