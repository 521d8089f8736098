#pragma once

#include <vector>

#include "game/interaction/touch_input.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// Makes the objects that a dispenser hands out.
class IObjectSpawner {
 public:
  /// Null, with an error in the log, when the spawn fails.
  virtual ObjectInit* SpawnObject(const TemplateAddress& address) = 0;
  /// Its "not now", as when it has as many things out as it may.
  virtual void AnswerAtItsLimit() = 0;

 protected:
  ~IObjectSpawner() = default;
};

/// How a child asks a dispenser for an object. It belongs to one dispenser, and its work ends with that.
class SpawnerBehaviourBase {
 public:
  virtual ~SpawnerBehaviourBase() = default;

  virtual void Describe(Fields& fields) = 0;
  /// An override calls this one first.
  virtual void Initialize(IObjectSpawner& objectSpawner, ObjectInit& init) {
    _objectSpawner = &objectSpawner;
    _init = &init;
  }
  virtual void PostLoad() {}

  /// For a touch that no clickable part has taken.
  virtual Option<TouchResult> GetActiveDraggablePart(const Ray&) { return None; }
  /// Whether what it makes waits at the spawn point until a finger takes it, as what a finger pulls out does when the
  /// finger cannot hold it. What it lays out never waits there: where a save finds it still there, it was on its way
  /// down, as what comes out while the view is on another storey is until the child comes back.
  virtual bool WaitsForAFinger() const { return false; }
  virtual Option<std::vector<ClickableData>> GetActiveClickableParts() const { return None; }

 protected:
  IObjectSpawner& objectSpawner() const { return *_objectSpawner; }
  ObjectInit& init() const { return *_init; }
  /// Makes one of the template and lets it come out of the spawn point: it lands as a dropped thing does, where it and
  /// what it lands in front of stay in sight, so that what a button makes never lies hidden under the next. With no
  /// such place it is taken back, and the dispenser says "not now".
  void LayOut(const TemplateAddress& address) const;

 private:
  IObjectSpawner* _objectSpawner = nullptr;
  ObjectInit* _init = nullptr;
};

}  // namespace Vozira
