/*
 * Turns a collider's contacts into events that name the other object and its part. Contacts before
 * `PostLoad` are queued, later ones are pushed at once.
 */
#include "game/interaction/trigger_forwarder.h"

#include "core/log.h"
#include "engine/physics/collider.h"
#include "game/objects/object_init.h"

namespace Vozira {

void TriggerForwarder::Init(ObjectInit& parentObject) { _parentObject = parentObject; }

Collider* TriggerForwarder::cachedCollider() const {
  // The option records that the search was made, so finding no collider is remembered too and not
  // searched for again.
  if (!_collider) _collider = Handle<Collider>(entity().GetComponent<Collider>());
  return _collider->get();
}

void TriggerForwarder::OnContact(Collider& other, bool entered) {
  auto* otherForwarder = other.entity().GetComponent<TriggerForwarder>();
  // A collider without a forwarder is no object's part, and its contact is dropped.
  if (!otherForwarder) return;
  if (!_postLoadCalled) {
    // The other side's object is not asked for yet, as its `Init` may still be to come.
    _earlyContacts.push_back({entered, otherForwarder});
  } else if (ObjectInit* otherObject = otherForwarder->parentObject()) {
    _onTrigger.Push({entered, {otherObject, otherForwarder}});
  }
}

void TriggerForwarder::PostLoad() {
  for (const auto& [entered, other] : std::exchange(_earlyContacts, {})) {
    // The other forwarder may have been destroyed while the contact waited.
    if (!other) continue;
    if (ObjectInit* otherObject = other->parentObject()) {
      _onTrigger.Push({entered, {otherObject, other}});
    } else {
      Log::Error(FormatText("TriggerForwarder.PostLoad: otherTriggerParent is none. trigger={}, parentObject={}",
                            other->name(), _parentObject ? _parentObject->name() : ""));
    }
  }
  _postLoadCalled = true;
}

}  // namespace Vozira
