/*
 * Compares the zones around a target from one look to the next and pushes each difference as a
 * zone entered or left. `AnalyticsZoneReporter` subscribes to these changes and starts or stops
 * the zone's clock. On resume and on destruction it sets the clocks of the active zones itself.
 */
#include "services/utilities/zone_manager.h"

#include "core/sequences.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "services/contracts/analytics.h"

namespace Brimvale {
namespace {

constexpr float kSecondsBetweenLooks = 1;

}  // namespace

void Zone::Describe(Fields& fields) {
  fields.Add("_size", _size);
  fields.Add("_zoneName", _zoneName);
}

void ZoneManager::Describe(Fields& fields) {
  fields.Add("_target", _target).Required();
  fields.Add("_zones", _zones);
}

Task<> ZoneManager::Watch() {
  while (_target) {
    Look();
    co_await Delay(kSecondsBetweenLooks);
  }
}

void ZoneManager::Look() {
  std::vector<Handle<Zone>> around = _zones;
  std::erase_if(around, [&](const auto& zone) { return !zone->rect().Contains(Vector2(_target->position())); });
  // Stored before any change is pushed, so a subscriber that asks for `activeZones` gets this
  // look's result. Going from zones A and B to B and C pushes A as left, then C as entered, and
  // nothing for B.
  const auto before = std::exchange(_activeZones, around);
  for (const Handle<Zone>& zone : before) {
    if (!ContainsItem(around, zone)) _zoneActivationChanged.Push({zone, false});
  }
  for (const Handle<Zone>& zone : around) {
    if (!ContainsItem(before, zone)) _zoneActivationChanged.Push({zone, true});
  }
}

void AnalyticsZoneReporter::Describe(Fields& fields) { fields.Add("_zoneManager", _zoneManager).Required(); }

void AnalyticsZoneReporter::OnCreate() {
  _zoneManager->zoneActivationChanged().Subscribe([](const ZoneManager::Change& change) {
    Analytics::instance().LogEventTimeSpent(change.first->zoneName(), change.second);
  });
}

void AnalyticsZoneReporter::OnPause(bool isPaused) {
  // A pause stops every clock, and leaving a zone whose clock stands still is an error.
  _isPaused = isPaused;
  // Only the resume has work to do: the zones that are still active get their clocks started
  // again.
  if (!isPaused) SetClocks(true);
}

void AnalyticsZoneReporter::OnDestroy() {
  // During a pause the clocks already stand still, so they must not be stopped a second time.
  if (!_isPaused) SetClocks(false);
}

void AnalyticsZoneReporter::SetClocks(bool areRunning) const {
  for (const Handle<Zone>& zone : _zoneManager->activeZones()) {
    Analytics::instance().LogEventTimeSpent(zone->zoneName(), areRunning);
  }
}

}  // namespace Brimvale
