#pragma once

#include <memory>
#include <vector>

#include "core/min_max.h"
#include "core/serializable_dictionary.h"
#include "engine/physics/body_world.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/on_collision_enter_forwarder.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_init.h"
#include "game/objects/snap_types.h"
#include "game/world/joystick.h"
#include "reactive/tracker.h"

namespace Engine {
class Canvas;
}  // namespace Engine

namespace Vozira {

/// How the hidden body of a floating object moves. Its size comes from the object.
struct GravityChamberBodyTemplate {
  void Describe(Fields& fields);

  float mass = 1;
  float friction = 0.2f;
  float restitution = 0.6f;
  float linearDamping = 0.3f;
  float angularDamping = 0.3f;
};

/// Where the joystick points, and where the chamber is.
struct GravityChamberSaveData final : LocatedSaveData {
  Vector2 direction{0, 0};

  SaveDataType GetDataType() const override { return SaveDataType::GravityChamber; }
  void Serialize(RecordFields& fields) override;
  std::string DescribeMismatch(const ObjectInit&) const override { return MismatchText("GravityChamber"); }
};

/// A glass chamber in which what a child drops floats: it drifts, spins, bounces off the rest and follows a joystick.
/// Its walls are the box colliders below it that carry an OnCollisionEnterForwarder, taken upright; a chamber without
/// any is walled by the edges of its bounds.
class GravityChamber final : public InteractableObjectBase {
 public:
  using SaveData = GravityChamberSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class GravityChamberInit;

  GravityChamberBodyTemplate _template;
  Handle<TriggerForwarder> _triggerForwarder;
  Handle<Joystick> _joystick;
  MinMaxFloat _objectSuckInSpeed{3, 5};  ///< Units a second, for what an object carried in.
  TriggeredActionsWithTarget _onCollisionObjects;
  /// What a hit on each wall sets off, at the point of contact.
  SerializableDictionary<Handle<OnCollisionEnterForwarder>, TriggeredActionsWithTarget> _colliderEffects;
  float _forceMultiplier = 1;
  float _randomForceMultiplier = 1;
  float _torqueMultiplier = 1;
  Handle<Canvas> _canvas;       ///< The joystick's, which is touched through the game camera.
  Handle<Transform> _boundsTr;  ///< Its unit square is the inside of the chamber.
  Handle<Transform> _2dObjectsParent;
  std::vector<Marker<SnapType>> _unsnapSnapTypesBlackList;
};

/// The running side of a gravity chamber. Each floating object has a box in the chamber's own world, which moves it.
class GravityChamberInit final : public ObjectInit,
                                 public IGravityChamber,
                                 public IFinishesForSave,
                                 public IUpdatable,
                                 public IFixedUpdatable {
 public:
  GravityChamberInit(GravityChamber& backing, const ObjectInitArgs& args);
  ~GravityChamberInit() override;

  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  void AddObjectFromSave(ObjectInit& object) override;
  /// A load cannot take up a glide: what glides in arrives at once, and floats.
  void FinishForSave() override;

  void Update() override;
  void FixedUpdate() override;

  /// Each axis to the fifth power, so that a small push steers gently.
  Vector2 steering() const;
  std::size_t floatingCount() const;

 private:
  class Entry;

  /// What glides toward the chamber after something that floats in it let it go.
  struct PullInStep {
    Handle<ObjectInit> object;
    Vector2 target;
    std::unique_ptr<TaskSlot> slot;
  };

  void OnTrigger(const TriggerForwarder::EventData& event);
  /// What stops floating turns upright, whether it leaves or something inside takes it out of the air, unless it keeps
  /// a turn of its own.
  static void TurnUpright(const ObjectInit& object, IDraggable& draggable);
  /// Where what floats free is drawn: the back of its box at the depth of the floating things' parent, behind the
  /// glass, whatever depth it came at. In a finger it is in front of everything, as anything dragged is.
  float FloatingZ(const ObjectInit& object) const;
  void TakeAmongFloating(ObjectInit& object) const;
  void DropEntry(const ObjectInit& object);
  Entry* FindEntry(const ObjectInit& object) const;
  void UnsnapEverything(ObjectInit& object);
  bool KeepsItsPlace(ObjectInit& object) const;
  void PullIn(ObjectInit& object);
  void StopPullIn(const ObjectInit& object);
  bool isPulledIn(const ObjectInit& object) const;
  Task<> PullTowards(Handle<ObjectInit> object, Vector2 target, float speed);
  void BuildWalls();
  void DeliverContacts();
  /// The floating object that the body moves, if any.
  Handle<Transform> TransformOfBody(Engine::BodyId body) const;

  GravityChamber& _backing;
  Engine::BodyWorld _world;
  /// With the forwarder of each, where content gave one.
  std::vector<std::pair<Engine::BodyId, Handle<OnCollisionEnterForwarder>>> _walls;
  std::vector<std::unique_ptr<Entry>> _objs;  ///< In the order in which they came.
  std::vector<PullInStep> _runningSuckInAnimations;
  Option<StaticObjectId> _chamberId;
};

}  // namespace Vozira
