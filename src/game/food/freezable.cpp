/*
 * Freezes an object in cold places and thaws it elsewhere, with a stack of freezables sharing one
 * level. The snap callbacks set whether an object copies the level of the freezable below it or is
 * the root that measures the stack and owns the ice. After loading, that place and the readings of
 * the environment drive a run: a delay, start effects, a step per frame, then end effects. The
 * level is the shared state: the run writes it, while ice, saves and followers read it. A saved
 * level must arrive before PostLoad, which consumes it.
 */
#include "game/food/freezable.h"

#include <cmath>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/custom_interactable.h"
#include "reactive/rx_val_ops.h"
#include "reactive/rx_val_zip.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

template <class T>
bool AnyAmong(std::span<const Marker<T>> wanted, const SharedSet<Marker<T>>& present) {
  return std::ranges::any_of(wanted, [&present](const Marker<T>& type) { return present.contains(type); });
}

/// One level of a stack: the freezable, its holder and the anchor offset of what stands on it.
struct StackEntry {
  Freezable* freezable;
  ICustomSnapperHolder* holder;
  Vector3 offset;
};

// Walks from the root upwards, so the entries run from bottom to top. A holder with none or
// several things snapped to it ends the walk, as does a thing that is not freezable. A freezable
// without a holder gets no entry.
std::vector<StackEntry> RecursivelyGoUpTheStack(Freezable& root) {
  std::vector<StackEntry> entries;
  for (Freezable* level = &root; level;) {
    auto* holder = level->GetInit().GetProperty<ICustomSnapperHolder>();
    if (!holder) break;
    const SharedList<SnappedState> snapped = holder->currentlySnapped().value();
    const ObjectInit* single = snapped.size() == 1 ? (*snapped.begin()).holderData.snapperObject.get() : nullptr;
    Vector3 offset(0);
    if (single) {
      switch ((*snapped.begin()).holderData.resolvedPair.snapOffset()) {
        case SnapOffset::BottomOffset: offset = Vector3(-single->sortingData().bottomOffset, 0); break;
        case SnapOffset::TransformCenter: break;
      }
    }
    entries.push_back({level, holder, offset});
    level = single ? single->GetProperty<Freezable>() : nullptr;
  }
  return entries;
}

}  // namespace

void FreezeData::Describe(Fields& fields) {
  fields.Add("_visualTemplate", visualTemplate);
  fields.Add("_stainChance", stainChance);
  fields.Add("_particlesColor", particlesColor);
  fields.Add("_sizeMultiplier", sizeMultiplier);
  fields.Add("_offsetMultiplier", offsetMultiplier);
  fields.Add("_offsetMultiplier2", offsetMultiplier2);
  fields.Add("_freezeSurfaceTypes", freezeSurfaceTypes);
  fields.Add("_hotThawSurfaceTypes", hotThawSurfaceTypes);
  fields.Add("_hotThawSnapTypes", hotThawSnapTypes);
  fields.Add("_freezeSpeed", freezeSpeed);
  fields.Add("_thawSpeed", thawSpeed);
  fields.Add("_hotThawSpeed", hotThawSpeed);
  fields.Add("_delayBeforeStartingToFreeze", delayBeforeStartingToFreeze);
  fields.Add("_delayBeforeStartingToThaw", delayBeforeStartingToThaw);
  fields.Add("_onFreezeStartActions", onFreezeStartActions);
  fields.Add("_onFreezeEndActions", onFreezeEndActions);
  fields.Add("_onThawStartActions", onThawStartActions);
  fields.Add("_onThawEndActions", onThawEndActions);
}

void FreezeData::Init(IAudioManager& audio) const {
  for (const auto* list : {&onFreezeStartActions, &onFreezeEndActions, &onThawStartActions, &onThawEndActions}) {
    if (list->hasActions()) list->InitializeWithAudio(audio);
  }
}

void FreezableSettings::Describe(Fields& fields) { fields.Add("_freezeData", _freezeData); }

void Freezable::SaveData::Serialize(RecordFields& fields) {
  if (fields.isReading()) {
    // Writing leaves the key out for food that is not frozen, so its absence has to read back as
    // None, also over an older value in this record.
    freezeLevel = None;
    if (fields.Has("f")) {
      float level = 0;
      fields.AddWithin("f", level, kSavedShare);
      // As thawing leaves it: a level of nothing is not frozen.
      if (level > 0) freezeLevel = Percentage(level);
    }
  } else if (freezeLevel) {
    float level = freezeLevel->value();
    fields.Add("f", level);
  }
}

// Only hands the record over; PostLoad sets the level. An object without a freezable property
// ignores it.
void Freezable::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* freezable = object.GetPropertyForRecord<Freezable>()) freezable->SetStateFromSave(*this);
}

void Freezable::Describe(Fields& fields) { fields.Add("_mainItemVisual", _mainItemVisual).Required(); }

const FreezeData& Freezable::settings() const {
  const FreezeData* settings = GetInit().initParameters().defaultFreezeData;
  if (!settings) throw Exception("A freezable needs the freeze settings of its scene.");
  return *settings;
}

PropertySaveDataPtr Freezable::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->freezeLevel = _freezeLevel.value();
  return record;
}

SpriteRenderer* Freezable::iceVisual() const { return _ice ? _ice->GetComponent<SpriteRenderer>() : nullptr; }

void Freezable::PostLoad(const PostLoadInitCommonArgs&) {
  ObjectInit& init = GetInit();
  init.tracker().Track([this] { DestroyIce(); });
  // The level is restored before anything subscribes, so the first run starts from it: food saved
  // at 1 in a cold place has nothing left to do and replays no freeze effects.
  if (_maybeSaveData) _freezeLevel.Set(std::exchange(_maybeSaveData, None)->freezeLevel);
  // Its ice is sized by the stack that it stands in, which no snap may report after a load, as in the storage tray.
  SnapHierarchyChanged();

  const IRxVal<Reading> environment = EnvironmentRx();
  const IRxVal<std::pair<Place, Option<State>>> state =
      RxValOps::FlatMap(_stateEither.AsVal(), [environment](const Place& place) {
        // A follower does not watch its own environment: the root's place decides for the stack.
        if (place.follows) return RxVal::A(std::pair(place, Option<State>()));
        return environment.Map([place](const Reading& now) { return std::pair(place, Some(State{place.stats, now})); });
      });
  state.SubscribeWithSubTracker(init.tracker(), [this](const std::pair<Place, Option<State>>& now, ITracker& tracker) {
    ApplyStateChanges(now.first, now.second, tracker);
  });
}

// Sets up either role. A follower drops its ice and mirrors the freezable below, which may itself
// be a mirror, so a level climbs link by link. The state is None just for followers, as PostLoad
// pairs them, so the root branch may dereference it.
void Freezable::ApplyStateChanges(const Place& place, Option<State> state, ITracker& tracker) {
  if (place.follows) {
    DestroyIce();
    place.follows->freezeLevel().Subscribe(tracker, [this](Option<Percentage> level) { _freezeLevel.Set(level); });
    return;
  }
  const State root = *state;
  const IRxVal<bool> frozenRx = _freezeLevel.Map([](const Option<Percentage>& level) { return level.isSome(); });
  frozenRx.Subscribe(tracker, [this, root, &tracker](bool frozen) {
    ShowIce(frozen, root.freeze);
    // Kept as it always was: each change of the frozen flag adds a run, so freezing from unfrozen goes twice as fast.
    _freezeLevel.Map([this, root](Option<Percentage> level) { return EffectsFor(level, root.place.environment); })
        .SubscribeWithSubTracker(tracker, [this](const Option<EffectsData>& effects, ITracker& runTracker) {
          // None means that the level already stands at its target, so there is nothing to run.
          if (effects) Run(*effects, runTracker);
        });
    _freezeLevel.Subscribe(tracker, [this, stats = root.freeze](Option<Percentage> level) {
      SpriteRenderer* ice = iceVisual();
      if (ice && level) {
        // The height is a share of the full extent, measured up from the lower edge: with offsets
        // of -0.5 and 0.7, a level of 0.5 gives ice 0.6 high.
        ice->SetSize({stats.iceCubeSpriteSizeX, (stats.offsetYMax - stats.offsetYMin) * level->value()});
      }
    });
  });
}

// Ice that exists is reused and only moved, so a changed stack gets its new lower edge without a
// second instance. Without a template there is no ice, yet the level still runs.
void Freezable::ShowIce(bool frozen, const FreezeStats& stats) {
  if (!frozen) return DestroyIce();
  if (!_ice && settings().visualTemplate) _ice = settings().visualTemplate->Instantiate(GetInit().entity());
  if (!_ice) return;
  Transform& transform = _ice->transform();
  transform.SetLocalPosition({0, stats.offsetYMin, transform.localPosition().z});
}

void Freezable::DestroyIce() {
  if (_ice) _ice->Destroy();
  _ice = {};
}

// Chooses the run for a level in an environment. Heat thaws without delay and at its own speed,
// yet with the same effects as plain thawing. A level of None counts as 0, so unfrozen food in a
// regular place is already at its target and gets no run, hence no thaw effects.
Option<Freezable::EffectsData> Freezable::EffectsFor(Option<Percentage> level, Environment environment) const {
  const FreezeData& data = settings();
  EffectsData effects;
  switch (environment) {
    case Environment::Hot:
      effects = {Duration(0), data.hotThawSpeed, 0, data.onThawStartActions, data.onThawEndActions};
      break;
    case Environment::Cold:
      effects = {data.delayBeforeStartingToFreeze, data.freezeSpeed, 1, data.onFreezeStartActions,
                 data.onFreezeEndActions};
      break;
    case Environment::Regular:
      effects = {data.delayBeforeStartingToThaw, data.thawSpeed, 0, data.onThawStartActions, data.onThawEndActions};
      break;
  }
  const float current = level ? level->value() : 0;
  if (Approximately(current, effects.target)) return None;
  return effects;
}

void Freezable::Run(const EffectsData& effects, ITracker& tracker) {
  // The start effects or the first step, which comes inside the call, may end this run by changing the level; a
  // stepping that began after that would outlive its run.
  const auto ended = std::make_shared<bool>(false);
  tracker.Track([ended] { *ended = true; });
  DisposableTracker stepping;
  tracker.Track(stepping);
  // On the app's host rather than on the object, whose routines end whenever culling switches it off out of view.
  tracker.Track(ASync::WithDelay(effects.delay, [this, effects, stepping, ended] {
    StartEffects(effects.startEffects);
    if (*ended) return;
    const ICoroutine steps = ASync::EveryFrame([this, effects] { return Step(effects); });
    if (*ended) return steps.Dispose();
    stepping.Track(steps);
  }));
}

bool Freezable::Step(const EffectsData& effects) {
  const Option<Percentage> level = _freezeLevel.value();
  const float current = level ? level->value() : 0;
  const float maxDelta = Time::deltaTime() * effects.speed;
  const float moved = current + std::copysign(maxDelta, effects.target - current);
  const bool reached = std::abs(effects.target - current) <= maxDelta || Approximately(moved, effects.target);
  // A level that has reached its target is stored as the target itself, so that frozen reads and saves as 1.
  const float next = reached ? effects.target : moved;
  // End effects start before the level is written, while the run that owns them still exists.
  if (reached) StartEffects(effects.endEffects);
  // Reaching the target ends this run inside the write, so nothing of it is touched afterwards.
  _freezeLevel.Set(next != 0 ? Some(Percentage(next)) : Option<Percentage>());
  return !reached;
}

void Freezable::StartEffects(const TriggeredActionsWithTarget& effects) const {
  if (!effects.hasActions()) return;
  effects.Start(GetInit().transform(), commonArgs(),
                {.isImmediate = GetInit().initParameters().isLoadingSave, .needToWaitForPreviousRunToRunAgain = false});
}

// Cold is tested first, so a surface that carries both a freezing and a hot type freezes.
Freezable::Environment Freezable::SurfaceEnvironment(const ISurface& surface) const {
  const SharedSet<Marker<SurfaceType>> types = surface.getSurfaceTypes();
  if (AnyAmong<SurfaceType>(settings().freezeSurfaceTypes, types)) return Environment::Cold;
  if (AnyAmong<SurfaceType>(settings().hotThawSurfaceTypes, types)) return Environment::Hot;
  return Environment::Regular;
}

// Expects snappedTo to be set, which ChainEnvironment checks. One hot snap type is enough and
// comes before the holder's surface; holder types other than DefaultHolderType are passed over.
Freezable::Environment Freezable::SnapperEnvironment(const SnapperData& data) const {
  const auto& hot = settings().hotThawSnapTypes;
  for (const HolderSnapType& entry : data.snappedTo->GetSnapTypes()) {
    const auto* plain = std::get_if<DefaultHolderType>(&entry);
    if (plain && std::ranges::find(hot, plain->snapType) != hot.end()) return Environment::Hot;
  }
  const Handle<ISurface> surface = data.snappedTo->GetInit().surfaceSnapData().value();
  return surface ? SurfaceEnvironment(*surface) : Environment::Regular;
}

// None means that the item gives no answer, being absent, no snapper or not snapped, so that the
// caller can fall back. Otherwise the holder's surface decides if it has one, and
// SnapperEnvironment if it has none.
IRxVal<Option<Freezable::Environment>> Freezable::ChainEnvironment(const Handle<ObjectInit>& item) const {
  const auto* snapper = item ? item->GetProperty<ICustomSnapper>() : nullptr;
  if (!snapper) return RxVal::A(Option<Environment>());
  return RxValOps::FlatMap(snapper->snapData(), [this](const Option<SnapperData>& data) {
    if (!data || !data->snappedTo) return RxVal::A(Option<Environment>());
    return data->snappedTo->GetInit().surfaceSnapData().Map([this, snap = *data](const Handle<ISurface>& surface) {
      return Some(surface ? SurfaceEnvironment(*surface) : SnapperEnvironment(snap));
    });
  });
}

// The object's own surface comes first, then the end of its snapper chain, then Regular. A surface
// of neither kind still counts as an answer: lying on it gives Regular even if the chain reports
// Hot. The serial makes two equal environments in a row different readings.
IRxVal<Freezable::Reading> Freezable::EnvironmentRx() {
  ObjectInit& init = GetInit();
  const auto onSurface = [this](const Handle<ISurface>& surface) {
    return surface ? Some(SurfaceEnvironment(*surface)) : Option<Environment>();
  };
  auto* snapper = init.GetProperty<ICustomSnapper>();
  if (!snapper) {
    return init.surfaceSnapData().Map([this, onSurface](const Handle<ISurface>& surface) {
      return Reading{onSurface(surface).GetOrElse(Environment::Regular), ++_readings};
    });
  }
  const IRxVal<Option<Environment>> chain =
      RxValOps::FlatMap(snapper->maybeLastItemInASnapperOrObjectGroupChainInit(),
                        [this](const Handle<ObjectInit>& item) { return ChainEnvironment(item); });
  return RxValOps::Zip(init.surfaceSnapData(), chain,
                       [this, onSurface](const Handle<ISurface>& surface, const Option<Environment>& chained) {
                         const Environment now = (onSurface(surface) | chained).GetOrElse(Environment::Regular);
                         return Reading{now, ++_readings};
                       });
}

// Passes the change down to the root, since only the root measures the stack. With freezables C on
// B on A, a call on C makes C follow B and B follow A, and A then measures the stack.
void Freezable::SnapHierarchyChanged() {
  const auto* snapper = GetInit().GetProperty<ICustomSnapper>();
  const Option<SnapperData> data = snapper ? snapper->IsSnapped() : None;
  Freezable* below = data && data->snappedTo ? data->snappedTo->GetInit().GetProperty<Freezable>() : nullptr;
  if (!below) return UpdateStateAsRootElement();
  _stateEither.Set(Place{.follows = *below});
  below->SnapHierarchyChanged();
}

// The freezable that was below updates its stack first; then this one becomes a root with whatever
// it still carries. It keeps the level that it last copied and goes on from there.
void Freezable::SnapperUnsnapped(const SnapperData& previous) {
  if (previous.snappedTo) {
    if (auto* below = previous.snappedTo->GetInit().GetProperty<Freezable>()) below->SnapHierarchyChanged();
  }
  UpdateStateAsRootElement();
}

void Freezable::UpdateStateAsRootElement() { _stateEither.Set(Place{.stats = CalculateMaxSizesForWholeStack(*this)}); }

Freezable::FreezeStats Freezable::CalculateMaxSizesForWholeStack(Freezable& root) {
  const std::vector<StackEntry> entries = RecursivelyGoUpTheStack(root);
  const FreezeData& data = root.settings();
  const float a = root.GetInit().position().y;
  float cursor = a;
  float lowest = a;
  float highest = a;
  float width = 0;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const SpriteRenderer& visual = entry->freezable->mainItemVisual();
    const Vector3 scale = visual.transform().worldScale();
    const Vector3 worldSize = visual.bounds().size;
    // A thing that faces the other way is as wide.
    const Vector2 local(worldSize.x / std::abs(scale.x), worldSize.y / std::abs(scale.y));
    const Vector2 down = local * data.offsetMultiplier;
    const Vector2 up = local * data.offsetMultiplier2;
    const Vector2 size = local * data.sizeMultiplier;
    const ObjectInit& holderObject = entry->holder->GetInit();
    const float h = holderObject.transform().InverseTransformPoint(entry->holder->snapTransform().position()).y;
    if (entry == entries.rbegin()) lowest = std::min(lowest, cursor + down.y);
    highest = std::max(highest, cursor + h + up.y + entry->offset.y);
    width = std::max(width, size.x);
    cursor = cursor + h + entry->offset.y;
  }
  return {lowest - a, highest - a, width};
}

}  // namespace Vozira
