/*
 * Binds the tray's scene parts to their fields, turns collider triggers into contacts with
 * objects, and puts a tab's icon and click on its button.
 */
#include "game/tray/tray_parts.h"

#include "engine/content/fields.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/object_init.h"

namespace Vozira {

void CharacterSelectionTriggers::Describe(Fields& fields) { fields.Add("_collider", _collider).Required(); }

// Reports one collider at a time, so an object with two of them inside is reported twice, and
// CountContact keeps both entries. A collider without a forwarder, or whose forwarder has no
// parent object, is ignored.
void CharacterSelectionTriggers::Report(bool entered, const Collider& other) {
  const auto* forwarder = other.entity().GetComponent<TriggerForwarder>();
  if (ObjectInit* object = forwarder ? forwarder->parentObject() : nullptr) _onTriggerSubject.Push({entered, *object});
}

void CharacterSelectionWorldCanvasPart::Describe(Fields& fields) {
  fields.Add("_scrollRect", scrollRect).Required();
  fields.Add("_contents", contents).Required();
  fields.Add("_surfaceCollider", surfaceCollider).Required();
  fields.Add("_triggerCollider", triggerCollider).Required();
  fields.Add("_openCloseTweenManager", openCloseTweenManager).Required();
  fields.Add("_scrollViewEvents", scrollViewEvents).Required();
}

void CharacterSelectionButton::Describe(Fields& fields) {
  fields.Add("_iconActive", _iconActive).Required();
  fields.Add("_iconInactive", _iconInactive).Required();
  fields.Add("_button", _button).Required();
}

void CharacterSelectionButton::Apply(const Data& data, const ITracker& tracker) {
  // Both images get the same sprite, so a tab keeps its icon in either look.
  _iconActive->SetSprite(data.icon);
  _iconInactive->SetSprite(data.icon);
  _button->Apply(data.button, tracker);
}

}  // namespace Vozira
