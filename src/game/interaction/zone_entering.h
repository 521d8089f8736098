#pragma once

#include <vector>

#include "core/duration.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/zones.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/condition_records.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"
#include "reactive/rx_ref.h"

namespace Vozira {

bool ShareAZoneType(const ZoneTypes& a, const ZoneTypes& b);

/// Something that happens once a tool has stayed in a zone for a while.
class DelayedEnterEffects {
 public:
  void Describe(Fields& fields);
  const TriggeredActionsWithTarget& actions() const { return _actions; }

  /// Starts the wait anew. It ends with the tool.
  void OnEnter(ObjectInit& tool);
  void OnExit() { _runningDelay.Cancel(); }

 private:
  Task<> RunAfterDelay(Handle<ObjectInit> tool) const;

  Duration _delay;
  TriggeredActionsWithTarget _actions;
  Option<Duration> _destroySelfAfterDuration;  ///< When set, the tool is used up, and shrinks away in this time.
  TaskSlot _runningDelay;
};

/// What a tool does in some kinds of zone.
struct ZoneEnteringData {
  ZoneTypes zones;
  /// When set, only this part of the tool works there.
  Handle<TriggerForwarder> specificTriggerForwarder;
  TriggeredActionsWithTarget actionsOnEnter;
  TriggeredActionsWithTarget actionsOnLeave;
  std::vector<DelayedEnterEffects> delayedEnterEffects;
  AssetRef<AudioContainer> soundForZone;

  void Describe(Fields& fields);
};

/// Makes its object a tool. Of its entries, the first that shares a type with a zone is the one for that zone.
class ZoneEntering final : public ISerializedInteractable, public IZoneEntering {
 public:
  ZoneEntering() = default;
  explicit ZoneEntering(std::vector<ZoneEnteringData> zoneData) : _zoneData(std::move(zoneData)) {}
  /// For an object that has no effects of its own in those zones.
  explicit ZoneEntering(ZoneTypes zones);

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  /// Of all entries, each once. Known from `Initialize` on.
  const ZoneTypes& GetZoneTypes() const override { return _zoneTypes; }
  bool CanInteractWithZone(const ZoneTypes& zones, const TriggerForwarder& forwarder,
                           bool isMainForwarder) const override;
  void EnterZone(const ZoneTypes& types) override { SetZoneAnimationActivity(types, true); }
  void LeaveZone(const ZoneTypes& types) override { SetZoneAnimationActivity(types, false); }

  /// Entering does nothing when it is in all of those types already, and leaving does nothing unless it is.
  void SetZoneAnimationActivity(const ZoneTypes& types, bool isActive);
  const std::vector<ZoneEnteringData>& zoneData() const { return _zoneData; }
  IRxVal<ZoneCondition> zoneCondition() const { return _zoneCondition; }

 private:
  void Enter(const ZoneTypes& types);
  void Leave(const ZoneTypes& types);
  Option<std::size_t> FindEntry(const ZoneTypes& types) const;

  std::vector<ZoneEnteringData> _zoneData;
  Handle<Entity> _describedOn;  ///< For a message, while it has no object.
  ZoneTypes _zoneTypes;
  std::vector<LazySound> _sounds;  ///< One for each entry.
  SharedSet<Marker<ZoneTypeObject>> _currentZones;
  RxRef<ZoneCondition> _zoneCondition{ZoneCondition{.isImmediately = true}};
};

}  // namespace Vozira
