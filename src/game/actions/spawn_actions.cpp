#include "game/actions/spawn_actions.h"

#include <algorithm>
#include <memory>

#include "core/lists.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/async/completion_source.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/scene.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/object_resolver.h"
#include "game/objects/temporary_parent.h"
#include "game/world/culling.h"
#include "game/world/floors.h"

namespace Vozira {
namespace {

ObjectInit* SpawnOrLog(Vector3 position, const BundleAssetRef& source, const ActionRun& run) {
  ObjectInit* object = Spawning::Spawn(position, source.address(), run.commonArgs.resolver);
  if (!object) Log::Error(FormatText("Failed to spawn object `{}`", source.address()));
  return object;
}

/// A thing on its way from a maker to where it lands.
struct Flight {
  Handle<ObjectInit> object;
  Handle<Entity> temporaryParent;
  Vector2 end;  ///< Where the flight ends.
  AnimationDispose stop;

  bool IsFlying() const {
    return object && temporaryParent && object->entity().parent() == temporaryParent.get() &&
           !Carrying::IsHeld(*object);
  }

  /// Once it has ended it leads the thing nowhere: held still out of view, it would go on later towards the origin of
  /// whatever parent the thing then has, and a caught thing would be torn between the flight and the finger. Held
  /// still so, by culling or with its storey, it is where the flight ends when its time is up, and it comes down from
  /// there as all that a maker lays out does: where it shows and hides nothing, or else it is taken back, as it is
  /// where the view has left its storey.
  void End(bool isOver, bool fallImmediately) {
    stop();
    if (object) object->commonArgs().sortingEventHandler.SetOnItsWay(*object, false);
    if (!temporaryParent) return;
    if (object && object->entity().parent() == temporaryParent.get()) {
      object->entity().SetParent(nullptr);
      if (isOver) object->transform().SetPosition({end, object->position().z});
      const IFloorManager& floors = object->commonArgs().floorManager;
      if (Carrying::IsHeld(*object)) {
        // The finger's now.
      } else if (floors.GetFloorByPosition(end.y) != floors.currentFloor()) {
        // The view has left its storey: it would come down there where no one has seen it, as the storey stood.
        Spawning::Destroy(*object, {.forceDestroy = true});
      } else {
        LayOut(*object, fallImmediately);
      }
    }
    temporaryParent->Destroy();
    temporaryParent = {};
  }
};

/// The flight ends when its time is up, or sooner when a finger catches the thing or something takes it from its
/// landing, or a save lands it at once.
Task<> LandAfter(float seconds, std::shared_ptr<Flight> flight, bool fallImmediately) {
  const Deadline deadline(seconds, TimeKind::Scaled);
  co_await WaitUntil([&] { return deadline.isReached() || !flight->IsFlying(); });
  flight->End(flight->IsFlying(), fallImmediately);
}

}  // namespace

void AtLimitAnswer::Describe(Fields& fields) { fields.Add("_atLimitActions", _actions); }

void AtLimitAnswer::Give(const ActionRun& run) const {
  if (_actions.hasActions() && !_actions.isPlaying()) _actions.Start(run.commonArgs);
}

void SpawnCommand::Describe(Fields& fields) {
  fields.Add("_template", _template).Required();
  fields.Add("_offset", _offset);
  fields.Add("_animation", _animation);
}

bool SpawnCommand::HasRoom(const ActionRun& run) const {
  return Spawning::HasRoomFor(_template.address(), run.commonArgs.resolver);
}

Task<> SpawnCommand::Run(Vector3 point, const ActionRun& run, const AtLimitAnswer& atLimit) const {
  if (!HasRoom(run)) return {};
  if (ObjectInit* object = SpawnOrLog(point + _offset, _template, run)) {
    if (_animation) _animation->Animate(object->transform(), run.isImmediate, Vector3(0));
    if (!LayOut(*object, run.isImmediate)) atLimit.Give(run);
  }
  return {};
}

void SpawnObjectAt::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  _command.Describe(fields);
  _atLimit.Describe(fields);
}

void SpawnObjectAtTransform::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  _command.Describe(fields);
  fields.Add("_target", _target).Required();
  _atLimit.Describe(fields);
}

void SpawnObjectsAtTransform::AnimationData::Describe(Fields& fields) {
  fields.Add("_animation", animation).Required();
  fields.Add("_initialPosition", initialPosition).Required();
}

void SpawnObjectsAtTransform::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_templates", _templates).NonEmpty();
  fields.Add("_targets", _targets).NonEmpty();
  fields.Add("_animation", _animation);
  fields.Add("_snapOffset", _snapOffset);
  fields.Add("_fallImmediately", _fallImmediately);
  fields.Add("_offset", _offset);
  fields.Add("_randomizePosition", _randomizePosition);
  fields.Add("_delayBetweenSpawns", _delayBetweenSpawns);
  static_assert(Spawning::kMostAtOnce == 8, "the demand below names it");
  fields.Add("_mostAtOnce", _mostAtOnce)
      .Must([](int most) { return most >= 1 && most <= static_cast<int>(Spawning::kMostAtOnce); }, "be from 1 to 8");
  _atLimit.Describe(fields);
}

const TriggeredActions* SpawnObjectsAtTransform::AnswerAtItsLimit(const ActionRun& run) const {
  const std::size_t dealt = std::min(_templates.size(), _targets.size());
  const bool hasRoom = std::any_of(_templates.begin(), _templates.begin() + static_cast<std::ptrdiff_t>(dealt),
                                   [&](const InteractableObjectHolderBundleAssetRef& each) {
                                     return Spawning::HasRoomFor(each.address(), run.commonArgs.resolver, nullptr,
                                                                 static_cast<std::size_t>(_mostAtOnce));
                                   });
  return _atLimit.When(hasRoom);
}

Task<> SpawnObjectsAtTransform::PlayAction(ActionRun run) {
  std::vector templates = _templates;
  templates.resize(std::min(_templates.size(), _targets.size()));
  Shuffle(templates);

  Task<> lastFlight;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    if (!Spawning::HasRoomFor(templates[i].address(), run.commonArgs.resolver, nullptr,
                              static_cast<std::size_t>(_mostAtOnce))) {
      continue;
    }
    Transform& target = *_targets[i];
    ObjectInit* object = SpawnOrLog(Vector3(0), templates[i], run);
    if (!object) continue;

    const Vector3 spot = DrawSpot(*object, target);
    if (_animation) {
      lastFlight = FlyIn(*object, target, spot, run);
    } else {
      object->transform().SetPosition(spot);
      run.commonArgs.cullingManager.RegisterAllObjects(*object);
      if (!LayOut(*object, _fallImmediately)) _atLimit.Give(run);
    }
    if (_delayBetweenSpawns.totalSeconds() > 0) co_await Delay(_delayBetweenSpawns.totalSeconds());
  }
  if (!run.isImmediate) co_await lastFlight;
}

Vector3 SpawnObjectsAtTransform::DrawSpot(const ObjectInit& object, const Transform& target) const {
  const Vector2 spread = _randomizePosition * Vector2{Random::Value(), Random::Value()};
  const Vector2 foot = _snapOffset == SnapOffset::BottomOffset ? object.sortingData().bottomOffset : Vector2(0);
  return target.position() + _offset + Vector3(spread - foot, 0);
}

Task<> SpawnObjectsAtTransform::FlyIn(ObjectInit& object, Transform& target, Vector3 spot, const ActionRun& run) const {
  // Placement animations lead to the origin of the parent.
  Entity& temporaryParent = target.entity().CreateChild("Landing");
  temporaryParent.transform().SetPosition(spot);
  TemporaryParent::Adopt(temporaryParent.transform(), object.transform());
  object.transform().SetPosition(_animation->initialPosition->position());
  // Made at the origin, it would be held out of sight until culling next looked at where it is.
  run.commonArgs.cullingManager.RegisterAllObjects(object);

  IAnimation& animation = *_animation->animation;
  auto flight = std::make_shared<Flight>(
      Flight{.object = Handle<ObjectInit>(object),
             .temporaryParent = Handle<Entity>(temporaryParent),
             .end = animation.GetFinalPosition(temporaryParent.transform().position(), Vector3(0), object.transform()),
             .stop = animation.Animate(object.transform(), run.isImmediate, Vector3(0))});
  temporaryParent.GetComponent<TemporaryParent>()->SetFinishForSave(
      [flight] { flight->End(flight->IsFlying(), true); });
  // It stands nowhere until it comes down at its place, where it is judged against all that rests there then.
  run.commonArgs.sortingEventHandler.SetOnItsWay(object, true);
  return RunOn(run.commonArgs.scene.lifetime(), LandAfter(animation.duration(), flight, _fallImmediately));
}

}  // namespace Vozira
