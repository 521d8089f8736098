/*
 * Lets a tool act on the zones it enters and leaves. A change of zone comes in through
 * `SetZoneAnimationActivity`, which compares it with `_currentZones` and calls `Enter` or `Leave`
 * only when it matters. These pick one entry through `FindEntry`, run its actions and start or
 * cancel its delayed effects. `Initialize` must come first, since it builds the sounds that
 * `Enter` plays.
 */
#include "game/interaction/zone_entering.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/spawning.h"

namespace Vozira {

// {a, b} and {b, c} share b; an empty list shares nothing with any other.
bool ShareAZoneType(const ZoneTypes& a, const ZoneTypes& b) { return std::ranges::find_first_of(a, b) != a.end(); }

void DelayedEnterEffects::Describe(Fields& fields) {
  fields.Add("_delay", _delay).Must([](Duration delay) { return delay.totalSeconds() >= 0; }, "not be negative");
  fields.Add("_actions", _actions);
  fields.Add("_destroySelfAfterDuration", _destroySelfAfterDuration);
}

void DelayedEnterEffects::OnEnter(ObjectInit& tool) { _runningDelay.Start(tool.lifetime(), RunAfterDelay(tool)); }

Task<> DelayedEnterEffects::RunAfterDelay(Handle<ObjectInit> tool) const {
  // The wait runs under the tool's lifetime, which is why the handle is used afterwards without a
  // test.
  co_await Delay(_delay.totalSeconds());
  if (_destroySelfAfterDuration) {
    // The actions outlast the tool, so they get its place and not its transform.
    _actions.Start(tool->position(), tool->commonArgs());
    Spawning::Destroy(*tool, {.duration = _destroySelfAfterDuration->totalSeconds()});
  } else {
    _actions.Start(tool->transform(), tool->commonArgs());
  }
}

void ZoneEnteringData::Describe(Fields& fields) {
  fields.Add("_zones", zones);
  fields.Add("_specificTriggerForwarder", specificTriggerForwarder);
  fields.Add("_actionsOnEnter", actionsOnEnter);
  fields.Add("_actionsOnLeave", actionsOnLeave);
  fields.Add("_delayedEnterEffects", delayedEnterEffects);
  fields.Add("_soundForZone", soundForZone);
}

// The one entry holds nothing but its zones, so `FindEntry` finds it and there are no effects to
// run.
ZoneEntering::ZoneEntering(ZoneTypes zones) : _zoneData(1) { _zoneData.front().zones = std::move(zones); }

void ZoneEntering::Describe(Fields& fields) {
  fields.Add("_zoneData", _zoneData);
  if (fields.isLoading()) _describedOn = fields.entity();
}

void ZoneEntering::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  OrderedSet<Marker<ZoneTypeObject>> types;
  _sounds.clear();
  for (const ZoneEnteringData& entry : _zoneData) {
    // A type named by several entries is kept once: {a, b} and {b, c} give three types.
    for (const auto& type : entry.zones) types.Add(type);
    entry.actionsOnEnter.Initialize(init);
    entry.actionsOnLeave.Initialize(init);
    for (const DelayedEnterEffects& effect : entry.delayedEnterEffects) effect.actions().Initialize(init);
    // One sound is added per entry, even for an entry that names none, because `Enter` finds the
    // sound by the entry's index.
    _sounds.emplace_back(init.audio(), init.transform(), entry.soundForZone);
  }
  _zoneTypes.assign(types.begin(), types.end());
}

void ZoneEntering::PostLoad(const PostLoadInitCommonArgs&) {
  if (!isInitialized()) Log::Error((_describedOn ? _describedOn->path() : "") + " ZoneEntering was not initialized!");
}

bool ZoneEntering::CanInteractWithZone(const ZoneTypes& zones, const TriggerForwarder& forwarder,
                                       bool isMainForwarder) const {
  const Option<std::size_t> index = FindEntry(zones);
  if (!index) return false;
  const Handle<TriggerForwarder>& specific = _zoneData[*index].specificTriggerForwarder;
  // A specific part shuts out all others, the main one included.
  return specific ? specific == &forwarder : isMainForwarder;
}

void ZoneEntering::SetZoneAnimationActivity(const ZoneTypes& types, bool isActive) {
  // An empty list counts as being in all, so entering with it does nothing. With the tool in {a},
  // entering {a, b} goes ahead because b is new, while leaving {a, b} does nothing and a stays.
  const bool isInAll = std::ranges::all_of(types, [this](const auto& type) { return _currentZones.contains(type); });
  if (isActive != isInAll) isActive ? Enter(types) : Leave(types);
  _zoneCondition.Set({_currentZones, false});
}

void ZoneEntering::Enter(const ZoneTypes& types) {
  if (const Option<std::size_t> index = FindEntry(types)) {
    ZoneEnteringData& entry = _zoneData[*index];
    At(_sounds, *index).PlayOnce();
    entry.actionsOnEnter.Start(GetInit().transform(), commonArgs());
    for (DelayedEnterEffects& effect : entry.delayedEnterEffects) effect.OnEnter(GetInit());
  }
  // The types are added only after the actions have started; `Leave` removes them before its own
  // start.
  auto zones = _currentZones.items();
  for (const auto& type : types) zones.Add(type);
  _currentZones = std::move(zones);
}

void ZoneEntering::Leave(const ZoneTypes& types) {
  auto zones = _currentZones.items();
  for (const auto& type : types) zones.Remove(type);
  _currentZones = std::move(zones);
  if (const Option<std::size_t> index = FindEntry(types)) {
    ZoneEnteringData& entry = _zoneData[*index];
    entry.actionsOnLeave.Start(GetInit().transform(), commonArgs());
    // A delayed effect whose wait is not over yet is dropped, so a short visit does not set it
    // off.
    for (DelayedEnterEffects& effect : entry.delayedEnterEffects) effect.OnExit();
  }
}

Option<std::size_t> ZoneEntering::FindEntry(const ZoneTypes& types) const {
  for (std::size_t index = 0; index < _zoneData.size(); ++index) {
    // The order of entries decides. With entries {a} and {a, b}, the types {a, b} give index 0 and
    // {b} alone gives 1.
    if (ShareAZoneType(_zoneData[index].zones, types)) return index;
  }
  return None;
}

}  // namespace Vozira
