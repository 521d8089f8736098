#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/subject.h"
#include "engine/async/task.h"
#include "engine/scene/entity.h"

namespace Brimvale {

/// A named rectangle of the world, around its entity.
class Zone final : public Component {
 public:
  void Describe(Fields& fields) override;

  Rect rect() const { return Rect::FromCenter(Vector2(transform().position()), _size); }
  const std::string& zoneName() const { return _zoneName; }

 private:
  Vector2 _size{0, 0};
  std::string _zoneName;
};

/// Looks once a second which zones its target is in.
class ZoneManager final : public Component {
 public:
  /// A zone, and whether it was entered or left.
  using Change = std::pair<Handle<Zone>, bool>;

  void Describe(Fields& fields) override;
  void OnStart() override { Spawn(lifetime(), Watch()); }

  /// Of one look, the zones that were left come first.
  IRxObservable<Change> zoneActivationChanged() const { return _zoneActivationChanged; }
  const std::vector<Handle<Zone>>& activeZones() const { return _activeZones; }

 private:
  Task<> Watch();
  void Look();

  Handle<Transform> _target;
  std::vector<Handle<Zone>> _zones;
  std::vector<Handle<Zone>> _activeZones;
  Subject<Change> _zoneActivationChanged;
};

/// Reports the time spent in each zone to the analytics.
class AnalyticsZoneReporter final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnPause(bool isPaused) override;
  void OnDestroy() override;

 private:
  void SetClocks(bool areRunning) const;

  Handle<ZoneManager> _zoneManager;
  bool _isPaused = false;
};

}  // namespace Brimvale
