#pragma once

#include <vector>

#include "core/subject.h"
#include "engine/physics/trigger_listener.h"
#include "engine/scene/component.h"
#include "game/interaction/trigger.h"

namespace Vozira {

/// Stands beside a collider, and makes it a part by which its object is touched and meets others.
class TriggerForwarder final : public TriggerListener {
 public:
  using MarkedKind = TriggerForwarder;
  static constexpr std::uint8_t kMark = 8;

  TriggerForwarder() { AddMark(kMark); }

  /// A contact of this forwarder that began or ended.
  struct EventData {
    bool triggerEnter = false;
    TriggerObject other;
  };

  void Init(ObjectInit& parentObject);
  /// Delivers the contacts that came before it. From now on they are delivered at once.
  void PostLoad();

  /// Null before `Init`.
  ObjectInit* parentObject() const { return _parentObject.get(); }
  /// Null when its entity has none.
  Collider* cachedCollider() const;
  IRxObservable<EventData> onTrigger() const { return _onTrigger; }

  void OnTriggerEnter(Collider& other) override { OnContact(other, true); }
  void OnTriggerExit(Collider& other) override { OnContact(other, false); }

 private:
  /// A contact that came too early to be delivered.
  struct EarlyContact {
    bool entered;
    Handle<TriggerForwarder> other;
  };

  void OnContact(Collider& other, bool entered);

  Subject<EventData> _onTrigger;
  Handle<ObjectInit> _parentObject;
  std::vector<EarlyContact> _earlyContacts;
  bool _postLoadCalled = false;
  mutable Option<Handle<Collider>> _collider;
};

}  // namespace Vozira
